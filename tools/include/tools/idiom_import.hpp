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

struct CedictAddition {
  size_t given = 0;           // entries given English
  size_t malformedLines = 0;  // lines of the file not in CC-CEDICT's format
};

// Gives every entry without English the senses that CC-CEDICT's file
// cedictFile holds for its idiom, one a line. Throws UserError as
// CedictEnglish does.
CedictAddition AddCedictEnglish(const std::string& cedictFile, std::vector<IdiomEntry>& entries);

}  // namespace tools
