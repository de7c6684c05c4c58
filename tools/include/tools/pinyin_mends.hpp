// SPDX-License-Identifier: Apache-2.0
// The pinyin mends of the idiom data set (data/pinyin-mends.tsv, built into
// the tool): for each idiom whose upstream pinyin is wrong, that pinyin as
// the data writes it and the mended one. A mend names its exact row, so a
// corrected or another version of the data is never mended blindly.
#pragma once

#include <optional>
#include <string_view>

namespace tools {

// Returns the mended pinyin (UTF-8) of the row whose idiom is idiom and
// whose pinyin, one space between syllables, is pinyin; nullopt when the
// table holds no mend for exactly that row.
std::optional<std::string_view> MendedPinyin(std::string_view idiom, std::string_view pinyin);

// Returns the number of mends in the table.
size_t PinyinMendCount();

}  // namespace tools
