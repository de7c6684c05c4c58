// SPDX-License-Identifier: Apache-2.0
// The keys that the search box passes to the hits: moving the selection
// through the result list, showing a hit, emptying the box, and copying the
// selected idiom from the list.
#pragma once

#include <cstdint>

#include "app/view.hpp"

namespace dictionary {

// For key kNextHit, kPreviousHit, kNextPage or kPreviousPage: selects the
// next or previous item, or the one a page further (the list's page less
// one item), stopping at either end, and shows its entry, as a selection in
// the list does. With no item selected, every move selects the first item.
// For kShowHit: shows the selected item's entry, or with none selected
// selects the first item and shows its. Does nothing on an empty list.
void MoveThroughHits(View& view, int32_t key);

// Empties the search box when it holds text and searches again, as any
// change of the text does, and says so in a note; does nothing when it is
// empty.
void ClearSearch(View& view);

// Puts the selected item's idiom on the clipboard; does nothing with none
// selected.
void CopySelectedIdiom(View& view);

}  // namespace dictionary
