// SPDX-License-Identifier: Apache-2.0
// The favourites as a text file that Anki imports with no question asked:
// its header lines, then one note per idiom, its fields parted by a tab.
// Two kinds of card: the idiom on the front and its entry on the back, or
// the example with the idiom hidden (Anki's Cloze note type).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/idiom_index.hpp"

namespace dictionary {

enum class AnkiCard {
  kBasic,  // front: the idiom; back: its labelled entry
  kCloze,  // text: the example with the idiom as a cloze; back extra: the rest
};

// Returns the file's UTF-8 text for idioms (GBK texts, in that order): the
// header lines #separator:tab, #html:true, #notetype:Basic (or Cloze),
// #deck:成语, #tags:chengyu, then one line per idiom of two HTML fields with
// no tab or line break inside either. The entry's parts (拼音, 释义, 出处,
// 例句, and 英文 with its senses one a line) are each a <div> that opens with its label in bold; an empty part is
// left out. A Basic note is the idiom and its parts. A Cloze note's text is
// the example with each ～ and each written-out idiom made {{c1::idiom::pinyin}}
// (the explanation and the idiom when the example holds neither), and its
// back extra the parts that text does not show. An idiom the dictionary no
// longer holds gets no parts.
std::string AnkiNotes(const std::vector<std::string>& idioms, IdiomIndex& index, AnkiCard card = AnkiCard::kBasic);

// Writes notes to file (as the engine spells names) in one step; a file
// already there keeps its mode, owner and group. Returns 0, or the cause.
int WriteAnkiFile(const std::string& file, std::string_view notes);

}  // namespace dictionary
