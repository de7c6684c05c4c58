// SPDX-License-Identifier: Apache-2.0
// The records are appended in source order, sorted once by the engine, and
// only then numbered, so the numbers follow the order the dictionary shows.
#include "tools/idiom_import.hpp"

#include "codec/gb18030.hpp"
#include "recorddb/recorddb.hpp"

namespace tools {

namespace {

std::string JoinedFieldNames() {
  std::string names;
  for (const std::string_view name : idiom_fields::kNames) {
    if (!names.empty()) names += ',';
    names += name;
  }
  return *codec::Utf8ToGb18030(names);
}

}  // namespace

size_t AddCedictEnglish(const CedictEnglish& cedict, std::vector<IdiomEntry>& entries) {
  constexpr size_t english = idiom_fields::kEnglish - idiom_fields::kIdiom;
  constexpr size_t idiom = 0;
  size_t given = 0;
  for (IdiomEntry& entry : entries) {
    if (!entry.fields[english].empty()) continue;
    const std::vector<std::string> senses = cedict.SensesOf(codec::Gb18030ToUtf8Lossy(entry.fields[idiom]));
    if (senses.empty()) continue;
    std::string joined;
    for (const std::string& sense : senses) joined += (joined.empty() ? "" : "\r\n") + sense;
    const std::optional<std::string> stored = codec::Utf8ToGb18030(joined);
    if (!stored) continue;  // not UTF-8: no English rather than a damaged one
    entry.fields[english] = *stored;
    ++given;
  }
  return given;
}

void BuildIdiomDatabase(const std::vector<IdiomEntry>& entries, const std::string& outFile) {
  DbCreate(outFile, JoinedFieldNames(), "");
  for (const IdiomEntry& entry : entries) {
    DbAppendRecord();
    for (size_t i = 0; i < entry.fields.size(); ++i) {
      DbSetField(static_cast<int32_t>(i) + idiom_fields::kIdiom, entry.fields[i]);
    }
  }
  DbSortText(idiom_fields::kTonelessPinyin, 0);
  const int32_t records = DbRecordCount();
  for (int32_t record = 1; record <= records; ++record) {
    DbSelectRecord(record);
    DbSetField(idiom_fields::kNumber, std::to_string(record));
  }
}

}  // namespace tools
