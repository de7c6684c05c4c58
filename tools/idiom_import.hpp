// Building the dictionary's database file from idiom entries, with the
// engine's own editing operations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/idiom_rows.hpp"

namespace tools {

// The names of the dictionary's eight fields (UTF-8): the running number,
// then the fields of an IdiomEntry.
inline constexpr std::array<std::string_view, kIdiomEntryFields + 1> kIdiomFieldNames = {
    "序号", "成语", "拼音", "释义", "出处", "例句", "拼音无调", "首拼"};

// Creates the database in memory: one record per entry, ordered by the pinyin
// without tone marks (field 7), field 1 numbering them 1..N in that order.
// Leaves it open, unsaved, under the empty password for outFile.
void BuildIdiomDatabase(const std::vector<IdiomEntry>& entries, const std::string& outFile);

}  // namespace tools
