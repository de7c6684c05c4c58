// SPDX-License-Identifier: Apache-2.0
// Pinyin keys of the dictionary: the reading without tone marks, which orders
// the records, and the initials, which the search by initials looks for.
// Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace idioms {

// Returns pinyin with every run of ASCII blanks and ideographic spaces
// (U+3000) turned into one ASCII space, and none at either end.
std::string NormalizePinyinSpacing(std::string_view pinyin);

// Returns pinyin with tone marks removed, ü (with or without a tone) as v,
// the letter forms ɑ and ɡ as a and g, and ASCII letters in lower case.
// Every other character is kept.
std::string PinyinWithoutTones(std::string_view pinyin);

// Returns the first letter of every syllable of pinyin, lower case: a syllable
// is a run of letters, so blanks, punctuation and apostrophes separate them.
std::string PinyinInitials(std::string_view pinyin);

// Returns pinyin (with tone marks) with a space wherever toneless, the same
// reading without tone marks, has one and pinyin has none, so that
// syllables that toneless splits are shown apart ("gèrénzì" with "ge ren zi"
// becomes "gè rén zì"). Returns pinyin unchanged when the two do not hold
// the same letters in the same order.
std::string SpacedLike(std::string_view pinyin, std::string_view toneless);

}  // namespace idioms
