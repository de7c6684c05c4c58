// SPDX-License-Identifier: Apache-2.0
// Building the dictionary's database file from idiom entries, with the
// engine's own editing operations.
#pragma once

#include <string>
#include <vector>

#include "tools/cedict_english.hpp"
#include "tools/idiom_rows.hpp"

namespace tools {

// Creates the database in memory in the layout of idiom_fields.hpp: one record
// per entry, ordered by the toneless pinyin, numbered 1..N in that order.
// Leaves it open, unsaved, under the empty password for outFile.
void BuildIdiomDatabase(const std::vector<IdiomEntry>& entries, const std::string& outFile);

// Gives every entry without English the senses that cedict holds for its
// idiom, one a line; returns how many entries it gave English.
size_t AddCedictEnglish(const CedictEnglish& cedict, std::vector<IdiomEntry>& entries);

}  // namespace tools
