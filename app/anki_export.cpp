// SPDX-License-Identifier: Apache-2.0
// Each field is converted to UTF-8, escaped for HTML, and its line breaks
// become <br>; a tab inside a field becomes a space, so that the file's only
// tab on a line parts front from back.
#include "app/anki_export.hpp"

#include "codec/gb18030.hpp"
#include "idioms/fields.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

constexpr const char* kHeader =
    "#separator:tab\n"
    "#html:true\n"
    "#notetype:Basic\n"
    "#deck:\xE6\x88\x90\xE8\xAF\xAD\n"  // 成语 in UTF-8
    "#tags:chengyu\n";

// Returns the GBK field as UTF-8 HTML on one line.
std::string HtmlField(std::string_view gbk) {
  const std::string text = codec::Gb18030ToUtf8Lossy(gbk);
  std::string html;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\t': html += ' '; break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        html += "<br>";
        break;
      case '\n': html += "<br>"; break;
      default: html += c; break;
    }
  }
  return html;
}

}  // namespace

std::string AnkiNotes(const std::vector<std::string>& idioms, IdiomIndex& index) {
  std::string notes = kHeader;
  for (const std::string& idiom : idioms) {
    notes += HtmlField(idiom);
    notes += '\t';
    if (const int32_t record = index.RecordOf(idiom); record != 0) {
      DbSelectRecord(record);
      const int32_t back[] = {idiom_fields::kPinyin, idiom_fields::kExplanation, idiom_fields::kSource,
                              idiom_fields::kExample};
      for (const int32_t field : back) {
        if (field != back[0]) notes += "<br>";
        notes += HtmlField(DbGetField(field));
      }
    }
    notes += '\n';
  }
  return notes;
}

int WriteAnkiFile(const std::string& file, std::string_view notes) {
  // What the file in place is, so that the save keeps it as it is.
  recorddb::fs::FileAttributes attributes;
  int error = 0;
  recorddb::fs::OpenForReading(file, attributes, error);
  error = recorddb::fs::ReplaceContents(file, notes, attributes);
  return error == recorddb::fs::kReplacedUnconfirmed ? 0 : error;
}

}  // namespace dictionary
