// SPDX-License-Identifier: Apache-2.0
// Each field is converted to UTF-8, escaped for HTML, and its line breaks
// become <br>; a tab inside a field becomes a space, so that the file's
// tabs part only the note's fields. The idiom is hidden in the example on
// its UTF-8 form, where a match cannot start inside a character as it could
// in GBK bytes.
#include "app/anki_export.hpp"

#include <string_view>

#include "codec/gb18030.hpp"
#include "idioms/fields.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

constexpr const char* kHeaderStart =
    "#separator:tab\n"
    "#html:true\n";
constexpr const char* kHeaderEnd =
    "#deck:\xE6\x88\x90\xE8\xAF\xAD\n"  // 成语
    "#tags:chengyu\n";

// The entry's parts on the back, in the order shown, each with its label
// (UTF-8).
struct BackPart {
  int32_t field;
  const char* label;
};
constexpr BackPart kBackParts[] = {
    {idiom_fields::kPinyin, "\xE6\x8B\xBC\xE9\x9F\xB3"},       // 拼音
    {idiom_fields::kExplanation, "\xE9\x87\x8A\xE4\xB9\x89"},  // 释义
    {idiom_fields::kSource, "\xE5\x87\xBA\xE5\xA4\x84"},       // 出处
    {idiom_fields::kExample, "\xE4\xBE\x8B\xE5\x8F\xA5"},      // 例句
    {idiom_fields::kEnglish, "\xE8\x8B\xB1\xE6\x96\x87"},      // 英文, where the idiom has English
};
constexpr std::string_view kLabelEnd = "\xEF\xBC\x9A";   // ：
constexpr std::string_view kSwungDash = "\xEF\xBD\x9E";  // ～, the data's stand-in for the idiom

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

// Returns the labelled part, "" when html is empty.
std::string Part(const char* label, const std::string& html) {
  if (html.empty()) return "";
  return "<div><b>" + std::string(label) + "</b>" + std::string(kLabelEnd) + html + "</div>";
}

// Returns the label of field's part.
const char* LabelOf(int32_t field) {
  for (const BackPart& part : kBackParts) {
    if (part.field == field) return part.label;
  }
  return "";
}

// Returns the parts of the current record, but for the field left out.
std::string BackOfRecord(int32_t leftOut) {
  std::string back;
  for (const BackPart& part : kBackParts) {
    if (part.field != leftOut) back += Part(part.label, HtmlField(DbGetField(part.field)));
  }
  return back;
}

// Returns text with every ～ and every occurrence of idiom made cloze; the
// count of them in hidden.
std::string HideIdiom(const std::string& text, const std::string& idiom, const std::string& cloze, int& hidden) {
  std::string result;
  size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = std::string_view(text).substr(at);
    const size_t length = rest.starts_with(kSwungDash)            ? kSwungDash.size()
                          : !idiom.empty() && rest.starts_with(idiom) ? idiom.size()
                                                                      : 0;
    if (length == 0) {
      result += text[at++];
      continue;
    }
    result += cloze;
    at += length;
    ++hidden;
  }
  return result;
}

// Returns the cloze note's two fields for idiom, whose record is current
// (record 0 for none).
std::string ClozeNote(const std::string& idiom, int32_t record) {
  const std::string shownIdiom = HtmlField(idiom);
  if (record == 0) return "{{c1::" + shownIdiom + "}}\t";
  const std::string cloze = "{{c1::" + shownIdiom + "::" + HtmlField(DbGetField(idiom_fields::kPinyin)) + "}}";
  int hidden = 0;
  const std::string example = HideIdiom(HtmlField(DbGetField(idiom_fields::kExample)), shownIdiom, cloze, hidden);
  if (hidden > 0) return example + '\t' + BackOfRecord(idiom_fields::kExample);
  const int32_t prompt = idiom_fields::kExplanation;
  return Part(LabelOf(prompt), HtmlField(DbGetField(prompt))) + "<div>" + cloze + "</div>\t" + BackOfRecord(prompt);
}

}  // namespace

std::string AnkiNotes(const std::vector<std::string>& idioms, IdiomIndex& index, AnkiCard card) {
  std::string notes = kHeaderStart;
  notes += card == AnkiCard::kCloze ? "#notetype:Cloze\n" : "#notetype:Basic\n";
  notes += kHeaderEnd;
  for (const std::string& idiom : idioms) {
    const int32_t record = index.RecordOf(idiom);
    if (record != 0) DbSelectRecord(record);
    if (card == AnkiCard::kCloze) {
      notes += ClozeNote(idiom, record);
    } else {
      notes += HtmlField(idiom) + '\t';
      if (record != 0) notes += BackOfRecord(0);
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
