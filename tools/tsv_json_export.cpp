// SPDX-License-Identifier: Apache-2.0
// TSV lines hold no tab, CR or LF of their own: those in values are escaped,
// so one record is always one line. JSON keeps the fields as an ordered list
// because field names may repeat or be empty; each list is made by the JSON
// library and set into the document at its depth.
#include "tools/tsv_json_export.hpp"

#include <nlohmann/json.hpp>
#include <ostream>

#include "console/text_conversion.hpp"
#include "recorddb/recorddb.hpp"

namespace tools {

namespace {

std::vector<std::string> FieldNames(bool raw) {
  std::vector<std::string> names;
  const int32_t fields = DbFieldCount();
  for (int32_t field = 1; field <= fields; ++field) names.push_back(console::ToShown(DbFieldName(field), raw));
  return names;
}

// values as an indented JSON list whose lines after the first start with
// `depth` more spaces.
std::string JsonList(const std::vector<std::string>& values, size_t depth) {
  std::string text = nlohmann::json(values).dump(2);
  const std::string indent = "\n" + std::string(depth, ' ');
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + indent.size())) {
    text.replace(at, 1, indent);
  }
  return text;
}

}  // namespace

std::vector<std::string> ReadRecord(int32_t record, bool raw) {
  DbSelectRecord(record);
  std::vector<std::string> values;
  const int32_t fields = DbFieldCount();
  for (int32_t field = 1; field <= fields; ++field) values.push_back(console::ToShown(DbGetField(field), raw));
  return values;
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

void WriteTsv(bool raw, std::ostream& out) {
  out << TsvLine(FieldNames(raw));
  const int32_t records = DbRecordCount();
  for (int32_t record = 1; record <= records && out; ++record) out << TsvLine(ReadRecord(record, raw));
}

void WriteJson(std::ostream& out) {
  out << "{\n  \"fields\": " << JsonList(FieldNames(false), 2) << ",\n  \"records\": ";
  const int32_t records = DbRecordCount();
  if (records == 0) out << "[]";
  for (int32_t record = 1; record <= records && out; ++record) {
    out << (record == 1 ? "[\n    " : ",\n    ") << JsonList(ReadRecord(record, false), 4);
  }
  if (records > 0) out << "\n  ]";
  out << "\n}\n";
}

}  // namespace tools
