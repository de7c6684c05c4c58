// SPDX-License-Identifier: Apache-2.0
// RunSearch: one engine query per searched field, each hit appended to the
// result list with its record number. The item counter runs on across the
// meaning search's two queries so that explanation hits follow idiom hits.
// The forgiving searches append through the same list, which remembers the
// records it holds so that none is listed twice by them; each looks at the
// text in both modes, so a text typed in the other mode still finds.
#include "app/search.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/full_pinyin.hpp"
#include "app/toned_pinyin.hpp"
#include "english_words.hpp"
#include "idioms/fields.hpp"
#include "pattern_search.hpp"
#include "recorddb/recorddb.hpp"
#include "simplified_text.hpp"

namespace dictionary {

namespace {

constexpr int32_t kInitialsFlags = kDbFoldCase | kDbContains;
constexpr int32_t kMeaningFlags = kDbFoldCase | kDbContains | kDbWholeCharacters;

// The result list being filled, and which records it holds.
class ResultList {
 public:
  explicit ResultList(SearchView& view) : view_(view), listed_(static_cast<size_t>(DbRecordCount()) + 1, false) {}

  // Appends the current record's idiom as record.
  void Append(int32_t record) {
    view_.AppendItem(DbGetField(idiom_fields::kIdiom));
    view_.SetItemData(item_++, record);
    listed_[static_cast<size_t>(record)] = true;
  }

  bool Holds(int32_t record) const { return listed_[static_cast<size_t>(record)]; }

  // Appends each of records, in order, that is not listed yet.
  void AppendNew(const std::vector<int32_t>& records) {
    for (const int32_t record : records) {
      if (Holds(record)) continue;
      DbSelectRecord(record);
      Append(record);
    }
  }

  // Appends every record whose field matches text under flags; with
  // onlyNew, skips the records already listed.
  void AppendHits(int32_t field, const std::string& text, int32_t flags, bool onlyNew) {
    DbQuery(field, text, flags);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      if (!onlyNew || !Holds(record)) Append(record);
    }
  }

 private:
  SearchView& view_;
  int32_t item_ = 0;
  std::vector<bool> listed_;
};

// Appends the records not yet listed whose toneless pinyin text matches as
// full pinyin, best match first and in record order within each kind of
// match, reading only the engine's candidates, each at its hit, where the
// engine reads the field from a column rather than from the record's line.
// With initialsListed, every hit of the initials query for text is listed
// already, so that query, a candidate query of every single letter or run
// of initials, is not run again.
void AppendFullPinyinHits(ResultList& list, const std::string& text, bool initialsListed) {
  FullPinyin pinyin(text);
  if (!pinyin.IsPinyin()) return;
  std::vector<bool> read(static_cast<size_t>(DbRecordCount()) + 1, false);
  std::array<std::vector<int32_t>, static_cast<size_t>(PinyinMatch::kNone)> ranked;
  for (const FullPinyin::Query& query : pinyin.CandidateQueries()) {
    if (initialsListed && query.field == idiom_fields::kInitials && query.text == text) continue;
    DbQuery(query.field, query.text, kInitialsFlags);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      if (read[static_cast<size_t>(record)] || list.Holds(record)) continue;
      read[static_cast<size_t>(record)] = true;
      const PinyinMatch match = pinyin.Match(DbGetField(idiom_fields::kTonelessPinyin));
      if (match != PinyinMatch::kNone) ranked[static_cast<size_t>(match)].push_back(record);
    }
  }
  for (std::vector<int32_t>& records : ranked) {
    std::sort(records.begin(), records.end());
    for (const int32_t record : records) {
      DbSelectRecord(record);
      list.Append(record);
    }
  }
}

// Appends the records not yet listed that matcher finds among the hits of
// its candidate query, by rank (the enum's order, best first) and in
// record order within each rank, reading field of each candidate.
template <class Matcher, class Rank>
void AppendRankedHits(ResultList& list, const Matcher& matcher, int32_t field, Rank none) {
  std::vector<std::vector<int32_t>> ranked(static_cast<size_t>(none));
  const FullPinyin::Query query = matcher.CandidateQuery();
  DbQuery(query.field, query.text, kInitialsFlags);
  for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
    if (list.Holds(record)) continue;
    const Rank rank = matcher.Match(DbGetField(field));
    if (rank != none) ranked[static_cast<size_t>(rank)].push_back(record);
  }
  for (const std::vector<int32_t>& records : ranked) {
    for (const int32_t record : records) {
      DbSelectRecord(record);
      list.Append(record);
    }
  }
}

void AppendTonedPinyinHits(ResultList& list, const TonedPinyin& pinyin) {
  if (pinyin.IsTonedPinyin()) AppendRankedHits(list, pinyin, idiom_fields::kPinyin, PinyinMatch::kNone);
}

void AppendEnglishHits(ResultList& list, const std::string& text) {
  const EnglishWords words(text);
  if (words.IsEnglish()) AppendRankedHits(list, words, idiom_fields::kEnglish, EnglishMatch::kNone);
}

// Appends the records not yet listed whose fields hold text, as the meaning
// search matches it, field after field.
void AppendNewHits(ResultList& list, const std::string& text, std::initializer_list<int32_t> fields) {
  for (const int32_t field : fields) list.AppendHits(field, text, kMeaningFlags, true);
}

// Appends the hits of the search mode: the specified ones, then the
// forgiving ones.
void AppendModeHits(ResultList& list, bool initials, const std::string& text) {
  const std::string simplified = HoldsChinese(text) ? SimplifiedText(text) : text;
  const TonedPinyin toned(text);
  if (initials) {
    list.AppendHits(idiom_fields::kInitials, text, kInitialsFlags, false);
    AppendFullPinyinHits(list, text, true);
    AppendTonedPinyinHits(list, toned);
    if (!HoldsChinese(text) || toned.IsTonedPinyin()) return;
    AppendNewHits(list, text, {idiom_fields::kIdiom});
    if (simplified != text) AppendNewHits(list, simplified, {idiom_fields::kIdiom});
    return;
  }
  list.AppendHits(idiom_fields::kIdiom, text, kMeaningFlags, false);
  list.AppendHits(idiom_fields::kExplanation, text, kMeaningFlags, false);
  list.AppendNew(PatternRecords(text));
  if (simplified != text) AppendNewHits(list, simplified, {idiom_fields::kIdiom, idiom_fields::kExplanation});
  AppendFullPinyinHits(list, text, false);
  AppendTonedPinyinHits(list, toned);
  AppendEnglishHits(list, text);
}

}  // namespace

void RunSearch(SearchView& view) {
  view.RemoveAllItems();
  const bool initials = view.InitialsChecked();
  const std::string text = view.SearchText();
  ResultList list(view);
  AppendModeHits(list, initials, text);
  list.AppendNew(StructureRecords(text));
}

void RunEnglishSearch(SearchView& view) {
  view.RemoveAllItems();
  ResultList list(view);
  AppendEnglishHits(list, view.SearchText());
}

bool HoldsChinese(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace dictionary
