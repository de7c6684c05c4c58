// SPDX-License-Identifier: Apache-2.0
// The syllables of Mandarin pinyin, for toneless text (ASCII lower case, ü
// written v): which runs of letters are one syllable, and how a run that the
// upstream data wrote without breaks splits into syllables again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace idioms {

// The length of the longest pinyin syllable ("chuang", "zhuang").
inline constexpr size_t kLongestPinyinSyllable = 6;

// Returns whether toneless is one standard syllable of pinyin (the
// interjections m, n, ng, hm and hng are not counted as syllables).
bool IsPinyinSyllable(std::string_view toneless);

// Returns whether toneless is the beginning of some standard syllable of
// pinyin ("zh", "hua" and "zhuang" are; "" and "hs" are not).
bool IsPinyinSyllablePrefix(std::string_view toneless);

// Returns the number of runs of ASCII letters in toneless.
size_t CountLetterRuns(std::string_view toneless);

// Returns toneless with runs of letters that are no syllable split into
// syllables one space apart, so that it holds exactly `syllables` runs of
// letters; runs that are syllables and every other byte stay as they are.
// Returns nullopt when no split gives that count.
std::optional<std::string> SplitIntoSyllables(std::string_view toneless, size_t syllables);

// Returns the number of Chinese characters (CJK ideographs) in utf8.
size_t CountChineseCharacters(std::string_view utf8);

}  // namespace idioms
