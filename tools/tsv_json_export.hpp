// SPDX-License-Identifier: Apache-2.0
// The open database as a table of texts, and that table written as TSV or
// JSON: the field names first, then the records in record order.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct TableText {
  std::vector<std::string> fieldNames;
  std::vector<std::vector<std::string>> records;  // each holds every field
};

// Returns every field of record `record` of the open database, shown as
// UTF-8 or, when raw, as stored. Makes that record current.
std::vector<std::string> ReadRecord(int32_t record, bool raw);

// Returns the open database's field names and records, as ReadRecord shows them.
TableText ReadTable(bool raw);

// Returns value with backslash, tab, CR and LF written as \\, \t, \r and \n.
std::string EscapeTsvValue(std::string_view value);

// Returns the escaped values joined by tabs, with a final LF.
std::string TsvLine(const std::vector<std::string>& values);

// Writes the field names as the first line and each record as one line.
void WriteTsv(const TableText& table, std::ostream& out);

// Writes {"fields": [names], "records": [[values], ...]}; the texts must be UTF-8.
void WriteJson(const TableText& table, std::ostream& out);

}  // namespace tools
