// SPDX-License-Identifier: Apache-2.0
// Misspellings of pinyin syllables that can be read back with certainty,
// for toneless text (ASCII lower case, ü written v): no standard syllable
// has "uo" after b, p, m or f, "yi" before another vowel, or the same letter
// twice in a row, so "puo", "yie" and "duu" can only mean po, ye and du.
#pragma once

#include <string>
#include <string_view>

namespace idioms {

// Returns toneless with every run of letters that is no pinyin syllable but
// one of those misspellings of exactly one syllable written as that
// syllable ("bu puo bu li" becomes "bu po bu li"); every other byte and run
// stays as it is.
std::string FoldMisspeltSyllables(std::string_view toneless);

}  // namespace idioms
