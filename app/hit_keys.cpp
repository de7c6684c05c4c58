// SPDX-License-Identifier: Apache-2.0
// Every move ends as a selection made in the list ends: the item is
// selected and its entry shown, so the two never disagree.
#include "hit_keys.hpp"

#include <algorithm>

#include "app/entry.hpp"
#include "app/search.hpp"
#include "app/window_texts.hpp"
#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

// Returns the item that key moves to from selected (-1 for none) in a list
// of count items, count > 0.
int32_t Target(View& view, int32_t key, int32_t selected, int32_t count) {
  if (selected < 0 || selected >= count) return 0;
  const int32_t page = std::max<int32_t>(1, view.ItemsPerPage() - 1);
  switch (key) {
    case kNextHit:
      return std::min(selected + 1, count - 1);
    case kPreviousHit:
      return std::max(selected - 1, 0);
    case kNextPage:
      return std::min(selected + page, count - 1);
    case kPreviousPage:
      return std::max(selected - page, 0);
    default:
      return selected;
  }
}

}  // namespace

void MoveThroughHits(View& view, int32_t key) {
  const int32_t count = view.ItemCount();
  if (count <= 0) return;
  const int32_t target = Target(view, key, view.SelectedIndex(), count);
  view.SelectItem(target);
  ShowEntry(view, view.ItemData(target));
}

void ClearSearch(View& view) {
  if (view.SearchText().empty()) return;
  view.SetSearchText("");
  RunSearch(view);
  view.ShowNote(window_texts::kSearchClearedNote);
}

void CopySelectedIdiom(View& view) {
  const int32_t selected = view.SelectedIndex();
  if (selected == -1) return;
  DbSelectRecord(view.ItemData(selected));
  view.CopyText(DbGetField(idiom_fields::kIdiom));
}

}  // namespace dictionary
