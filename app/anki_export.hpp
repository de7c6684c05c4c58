// SPDX-License-Identifier: Apache-2.0
// The favourites as a text file that Anki imports with no question asked:
// its header lines, then one note per idiom, front and back parted by a tab.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/idiom_index.hpp"

namespace dictionary {

// Returns the file's UTF-8 text for idioms (GBK texts, in that order): the
// header lines #separator:tab, #html:true, #notetype:Basic, #deck:成语,
// #tags:chengyu, then per idiom a line of the idiom, a tab and its pinyin,
// explanation, source and example parted by <br>, HTML-escaped, with no tab
// or line break inside a field. An idiom the dictionary no longer holds gets
// an empty back.
std::string AnkiNotes(const std::vector<std::string>& idioms, IdiomIndex& index);

// Writes notes to file (as the engine spells names) in one step; a file
// already there keeps its mode, owner and group. Returns 0, or the cause.
int WriteAnkiFile(const std::string& file, std::string_view notes);

}  // namespace dictionary
