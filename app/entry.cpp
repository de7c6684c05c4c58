// SPDX-License-Identifier: Apache-2.0
// Builds the entry text from the fields of the current record. Labels are
// GBK bytes; fields come from DbGetField, so line-break markers arrive as
// CR LF.
#include "app/entry.hpp"

#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

struct Section {
  const char* label;
  int32_t field;
};

constexpr Section kSections[] = {
    {"\xA1\xBA\xB3\xC9\xD3\xEF\xA1\xBB:", idiom_fields::kIdiom},  // 『成语』:
    {"\xA1\xBA\xC6\xB4\xD2\xF4\xA1\xBB:", idiom_fields::kPinyin},  // 『拼音』:
    {"\xA1\xBA\xBD\xE2\xCA\xCD\xA1\xBB:", idiom_fields::kExplanation},  // 『解释』:
    {"\xA1\xBA\xB3\xF6\xD7\xD4\xA1\xBB:", idiom_fields::kSource},  // 『出自』:
    {"\xA1\xBA\xB7\xB6\xC0\xFD\xA1\xBB:", idiom_fields::kExample},  // 『范例』:
};

// Shown only for an idiom that has English.
constexpr Section kEnglishSection = {"\xA1\xBA\xD3\xA2\xCE\xC4\xA1\xBB:", idiom_fields::kEnglish};  // 『英文』:

}  // namespace

std::string EntryText() {
  std::string text;
  for (const Section& section : kSections) {
    if (!text.empty()) text += "\r\n\r\n";
    text += section.label;
    text += "\r\n";
    text += DbGetField(section.field);
  }
  if (std::string english = DbGetField(kEnglishSection.field); !english.empty()) {
    text += "\r\n\r\n";
    text += kEnglishSection.label;
    text += "\r\n";
    text += english;
  }
  return text;
}

void ShowEntry(View& view, int32_t record) {
  DbSelectRecord(record);
  view.SetEntryText(EntryText());
}

}  // namespace dictionary
