// SPDX-License-Identifier: Apache-2.0
// RunSearch: one engine query per searched field, each hit appended to the
// result list with its record number. The item counter runs on across the
// meaning search's two queries so that explanation hits follow idiom hits.
// The forgiving searches append through the same list, which remembers the
// records it holds so that none is listed twice by them.
#include "app/search.hpp"

#include <string>
#include <vector>

#include "app/full_pinyin.hpp"
#include "app/simplified_text.hpp"
#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

constexpr int32_t kInitialsFlags = kDbFoldCase | kDbContains;
constexpr int32_t kMeaningFlags = kDbFoldCase | kDbContains | kDbWholeCharacters;

// The result list being filled, and which records it holds.
class ResultList {
 public:
  explicit ResultList(View& view) : view_(view), listed_(static_cast<size_t>(DbRecordCount()) + 1, false) {}

  // Appends the current record's idiom as record.
  void Append(int32_t record) {
    view_.AppendItem(DbGetField(idiom_fields::kIdiom));
    view_.SetItemData(item_++, record);
    listed_[static_cast<size_t>(record)] = true;
  }

  bool Holds(int32_t record) const { return listed_[static_cast<size_t>(record)]; }

  // Appends every record whose field matches text under flags; with
  // onlyNew, skips the records already listed.
  void AppendHits(int32_t field, const std::string& text, int32_t flags, bool onlyNew) {
    DbQuery(field, text, flags);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      if (!onlyNew || !Holds(record)) Append(record);
    }
  }

 private:
  View& view_;
  int32_t item_ = 0;
  std::vector<bool> listed_;
};

// Appends, in record order, the records not yet listed whose toneless
// pinyin text matches as full pinyin, reading only the engine's candidates.
void AppendFullPinyinHits(ResultList& list, const std::string& text) {
  FullPinyin pinyin(text);
  std::vector<bool> candidate(static_cast<size_t>(DbRecordCount()) + 1, false);
  for (const FullPinyin::Query& query : pinyin.CandidateQueries()) {
    DbQuery(query.field, query.text, kInitialsFlags);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      candidate[static_cast<size_t>(record)] = true;
    }
  }
  for (int32_t record = 1; record < static_cast<int32_t>(candidate.size()); ++record) {
    if (!candidate[static_cast<size_t>(record)] || list.Holds(record)) continue;
    DbSelectRecord(record);
    if (pinyin.Matches(DbGetField(idiom_fields::kTonelessPinyin))) list.Append(record);
  }
}

}  // namespace

void RunSearch(View& view) {
  view.RemoveAllItems();
  const bool initials = view.InitialsChecked();
  const std::string text = view.SearchText();
  ResultList list(view);
  if (initials) {
    list.AppendHits(idiom_fields::kInitials, text, kInitialsFlags, false);
    AppendFullPinyinHits(list, text);
    return;
  }
  list.AppendHits(idiom_fields::kIdiom, text, kMeaningFlags, false);
  list.AppendHits(idiom_fields::kExplanation, text, kMeaningFlags, false);
  const std::string simplified = SimplifiedText(text);
  if (simplified == text) return;
  list.AppendHits(idiom_fields::kIdiom, simplified, kMeaningFlags, true);
  list.AppendHits(idiom_fields::kExplanation, simplified, kMeaningFlags, true);
}

}  // namespace dictionary
