// SPDX-License-Identifier: Apache-2.0
// The texts the dictionary's window shows, as GBK bytes: the same on every
// window layer.
#pragma once

namespace dictionary::window_texts {

inline constexpr const char* kTitle =
    "\xF6\xAB\xB4\xA8\xB3\xC9\xD3\xEF\xD0\xA1\xB4\xCA\xB5\xE4"  // 霁川成语小词典
    "1.1(1.27"
    "\xCD\xF2\xCC\xF5"  // 万条
    ")    vendrake  2009";
inline constexpr const char* kExitText = "\xCD\xCB\xB3\xF6\xB3\xCC\xD0\xF2";        // 退出程序
inline constexpr const char* kSearchText = "\xCB\xD1\xCB\xF7";                      // 搜索
inline constexpr const char* kInitialsText = "\xCA\xD7\xC6\xB4\xB2\xE9\xD5\xD2";    // 首拼查找
inline constexpr const char* kMeaningText = "\xB4\xCA\xD2\xE5\xB2\xE9\xD5\xD2";     // 词义查找
inline constexpr const char* kSiteLinkText = "TARNHOLME \xB9\xD9\xB7\xBD\xCD\xF8\xD6\xB7";  // TARNHOLME 官方网址

}  // namespace dictionary::window_texts
