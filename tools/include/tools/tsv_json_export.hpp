// SPDX-License-Identifier: Apache-2.0
// The open database written as TSV or JSON, the field names first, then the
// records in record order, one record at a time: an export needs no more
// memory than the open table and one record's text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Returns every field of record `record` of the open database, shown as
// UTF-8 or, when raw, as stored. Makes that record current.
std::vector<std::string> ReadRecord(int32_t record, bool raw);

// Returns value with backslash, tab, CR and LF written as \\, \t, \r and \n.
std::string EscapeTsvValue(std::string_view value);

// Returns the escaped values joined by tabs, with a final LF.
std::string TsvLine(const std::vector<std::string>& values);

// Writes the field names as the first line and each record as one line, as
// ReadRecord shows them; stops once out fails.
void WriteTsv(bool raw, std::ostream& out);

// Writes {"fields": [names], "records": [[values], ...]} in UTF-8, indented
// by two spaces a level; stops once out fails.
void WriteJson(std::ostream& out);

}  // namespace tools
