// SPDX-License-Identifier: Apache-2.0
// RunSearch: one engine query per searched field, each hit appended to the
// result list with its record number. The item counter runs on across the
// meaning search's two queries so that explanation hits follow idiom hits.
#include "app/search.hpp"

#include <string>

#include "recorddb/recorddb.hpp"
#include "idioms/fields.hpp"

namespace dictionary {

namespace {

constexpr int32_t kInitialsFlags = kDbFoldCase | kDbContains;
constexpr int32_t kMeaningFlags = kDbFoldCase | kDbContains | kDbWholeCharacters;

void AppendHits(View& view, int32_t field, const std::string& text, int32_t flags, int32_t& item) {
  DbQuery(field, text, flags);
  for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
    view.AppendItem(DbGetField(idiom_fields::kIdiom));
    view.SetItemData(item, record);
    ++item;
  }
}

}  // namespace

void RunSearch(View& view) {
  view.RemoveAllItems();
  const bool initials = view.InitialsChecked();
  const std::string text = view.SearchText();
  int32_t item = 0;
  if (initials) {
    AppendHits(view, idiom_fields::kInitials, text, kInitialsFlags, item);
  } else {
    AppendHits(view, idiom_fields::kIdiom, text, kMeaningFlags, item);
    AppendHits(view, idiom_fields::kExplanation, text, kMeaningFlags, item);
  }
}

}  // namespace dictionary
