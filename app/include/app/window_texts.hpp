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

// What screen readers say for the controls that show no text of their own
// (the search box also has its label's text), and the empty list's hint.
inline constexpr const char* kBannerName =
    "\xF6\xAB\xB4\xA8\xB3\xC9\xD3\xEF\xD0\xA1\xB4\xCA\xB5\xE4";  // 霁川成语小词典
inline constexpr const char* kSearchBoxDescription =
    "\xCA\xD7\xC6\xB4\xB2\xE9\xD5\xD2\xA3\xBA"                  // 首拼查找：
    "\xCA\xE4\xC8\xEB\xC6\xB4\xD2\xF4\xCA\xD7\xD7\xD6\xC4\xB8"  // 输入拼音首字母
    "\xBB\xF2\xC8\xAB\xC6\xB4\xA3\xBB"                          // 或全拼；
    "\xB4\xCA\xD2\xE5\xB2\xE9\xD5\xD2\xA3\xBA"                  // 词义查找：
    "\xCA\xE4\xC8\xEB\xB3\xC9\xD3\xEF\xBB\xF2\xBD\xE2\xCA\xCD"  // 输入成语或解释
    "\xC0\xEF\xB5\xC4\xD7\xD6\xB4\xCA";                         // 里的字词
inline constexpr const char* kResultListName = "\xB2\xE9\xD5\xD2\xBD\xE1\xB9\xFB";  // 查找结果
inline constexpr const char* kEntryPaneName = "\xB4\xCA\xCC\xF5";                      // 词条
inline constexpr const char* kNoHitsText = "\xC3\xBB\xD3\xD0\xD5\xD2\xB5\xBD";      // 没有找到
// The note that Esc's emptying of the search box leaves.
inline constexpr const char* kSearchClearedNote = "\xCB\xD1\xCB\xF7\xBF\xF2\xD2\xD1\xC7\xE5\xBF\xD5";  // 搜索框已清空

}  // namespace dictionary::window_texts
