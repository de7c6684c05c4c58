// SPDX-License-Identifier: Apache-2.0
// The records are appended in source order, sorted once by the engine, and
// only then numbered, so the numbers follow the order the dictionary shows.
#include "tools/idiom_import.hpp"

#include <unordered_set>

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
  // The dereference relies on every name in kNames being valid UTF-8.
  return *codec::Utf8ToGb18030(names);
}

}  // namespace

CedictAddition AddCedictEnglish(const std::string& cedictFile, std::vector<IdiomEntry>& entries) {
  // An entry's fields array starts at the idiom, so a field number less kIdiom is its index there;
  // BuildIdiomDatabase adds kIdiom back.
  constexpr size_t english = idiom_fields::kEnglish - idiom_fields::kIdiom;
  constexpr size_t idiom = 0;
  // Sized once, up front: wanted holds views into these strings, and growing the vector or
  // changing a string after its insertion would leave them dangling. Entries with the same idiom
  // share one view in wanted but keep their own string here.
  std::vector<std::string> idioms(entries.size());
  std::unordered_set<std::string_view> wanted;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].fields[english].empty()) continue;
    idioms[i] = codec::Gb18030ToUtf8Lossy(entries[i].fields[idiom]);
    wanted.insert(idioms[i]);
  }
  const CedictEnglish cedict(cedictFile, wanted);
  size_t given = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    IdiomEntry& entry = entries[i];
    // The same test as in the first pass, with no entry's English changed before its turn, so
    // idioms[i] is filled for each entry that gets past it.
    if (!entry.fields[english].empty()) continue;
    const std::vector<std::string> senses = cedict.SensesOf(idioms[i]);
    if (senses.empty()) continue;
    std::string joined;
    // The break goes between senses only: "a" and "b" become "a\r\nb", with none at the end.
    for (const std::string& sense : senses) joined += (joined.empty() ? "" : "\r\n") + sense;
    const std::optional<std::string> stored = codec::Utf8ToGb18030(joined);
    if (!stored) continue;  // not UTF-8: no English rather than a damaged one
    entry.fields[english] = *stored;
    // Counts only entries that received text; those without senses or with unconvertible ones keep
    // their empty English.
    ++given;
  }
  return {given, cedict.MalformedLines()};
}

void BuildIdiomDatabase(const std::vector<IdiomEntry>& entries, const std::string& outFile) {
  DbCreate(outFile, JoinedFieldNames(), "");
  for (const IdiomEntry& entry : entries) {
    DbAppendRecord();
    for (size_t i = 0; i < entry.fields.size(); ++i) {
      // DbSetField takes no record number and works on the record just appended. Index 0 goes to
      // field kIdiom; kNumber is left for the loop after the sort.
      DbSetField(static_cast<int32_t>(i) + idiom_fields::kIdiom, entry.fields[i]);
    }
  }
  DbSortText(idiom_fields::kTonelessPinyin, 0);
  const int32_t records = DbRecordCount();
  // Records count from 1, so the record's position after the sort is itself the number stored: the
  // third one gets "3".
  for (int32_t record = 1; record <= records; ++record) {
    DbSelectRecord(record);
    DbSetField(idiom_fields::kNumber, std::to_string(record));
  }
}

}  // namespace tools
