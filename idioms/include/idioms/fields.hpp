// SPDX-License-Identifier: Apache-2.0
// The layout of the dictionary's database: which field holds what. The
// import writes records in this layout and the dictionary reads them by it,
// so both take the numbers and names from here. Fields added later come
// after the first eight, so that no number the dictionary reads moves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace idiom_fields {

inline constexpr int32_t kNumber = 1;          // 序号: 1..N in the stored order
inline constexpr int32_t kIdiom = 2;           // 成语
inline constexpr int32_t kPinyin = 3;          // 拼音, with tone marks
inline constexpr int32_t kExplanation = 4;     // 释义
inline constexpr int32_t kSource = 5;          // 出处
inline constexpr int32_t kExample = 6;         // 例句
inline constexpr int32_t kTonelessPinyin = 7;  // 拼音无调: the order of the records
inline constexpr int32_t kInitials = 8;        // 首拼: one letter per syllable
inline constexpr int32_t kEnglish = 9;         // 英文: English senses, one a line; may be empty
inline constexpr int32_t kCount = 9;

// The field names of the header row, in field order (UTF-8).
inline constexpr std::array<std::string_view, kCount> kNames = {
    "序号", "成语", "拼音", "释义", "出处", "例句", "拼音无调", "首拼", "英文"};

}  // namespace idiom_fields
