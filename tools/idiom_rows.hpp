// Reading the idiom data set: the upstream CSV (id, idiom, pinyin,
// explanation, source, example, initials; no header line) or the TSV of the
// same rows without the id. Each good row becomes the fields of one
// dictionary record; each malformed row is skipped with its line and reason.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/idiom_fields.hpp"

namespace tools {

enum class IdiomSourceFormat { kCsv, kTsv };

// Fields 2 to 8 of a dictionary record, in GB18030: the idiom, the pinyin
// with tone marks (one space between syllables), the explanation, the
// source, the example, the pinyin without tone marks, and its initials.
inline constexpr size_t kIdiomEntryFields = idiom_fields::kCount - 1;

struct IdiomEntry {
  std::array<std::string, kIdiomEntryFields> fields;
  std::string givenInitials;  // the data set's own initials column, UTF-8
};

struct SkippedRow {
  unsigned line;
  std::string reason;
};

struct IdiomRows {
  size_t read = 0;  // rows seen, good and skipped
  std::vector<IdiomEntry> entries;
  std::vector<SkippedRow> skipped;
};

// Returns kTsv for a file name ending in ".tsv", kCsv otherwise.
IdiomSourceFormat FormatForFile(std::string_view fileName);

// Parses the rows of text in the given format. Throws UserError only when a
// line is too long to be read at all.
IdiomRows ParseIdiomRows(std::string_view text, IdiomSourceFormat format);

// Reads and parses the file fileName. Throws UserError when it cannot be read.
IdiomRows ReadIdiomFile(const std::string& fileName, IdiomSourceFormat format);

}  // namespace tools
