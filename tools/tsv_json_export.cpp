// SPDX-License-Identifier: Apache-2.0
// TSV lines hold no tab, CR or LF of their own: those in values are escaped,
// so one record is always one line. JSON keeps the fields as an ordered list
// because field names may repeat or be empty.
#include "tools/tsv_json_export.hpp"

#include <nlohmann/json.hpp>
#include <ostream>

#include "recorddb/recorddb.hpp"
#include "tools/text_conversion.hpp"

namespace tools {

std::vector<std::string> ReadRecord(int32_t record, bool raw) {
  DbSelectRecord(record);
  std::vector<std::string> values;
  const int32_t fields = DbFieldCount();
  for (int32_t field = 1; field <= fields; ++field) values.push_back(ToShown(DbGetField(field), raw));
  return values;
}

TableText ReadTable(bool raw) {
  TableText table;
  const int32_t fields = DbFieldCount();
  for (int32_t field = 1; field <= fields; ++field) table.fieldNames.push_back(ToShown(DbFieldName(field), raw));
  const int32_t records = DbRecordCount();
  table.records.reserve(static_cast<size_t>(records));
  for (int32_t record = 1; record <= records; ++record) table.records.push_back(ReadRecord(record, raw));
  return table;
}

std::string EscapeTsvValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string TsvLine(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += '\t';
    line += EscapeTsvValue(values[i]);
  }
  line += '\n';
  return line;
}

void WriteTsv(const TableText& table, std::ostream& out) {
  out << TsvLine(table.fieldNames);
  for (const auto& record : table.records) out << TsvLine(record);
}

void WriteJson(const TableText& table, std::ostream& out) {
  const nlohmann::json document = {{"fields", table.fieldNames}, {"records", table.records}};
  out << document.dump(2) << '\n';
}

}  // namespace tools
