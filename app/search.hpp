// SPDX-License-Identifier: Apache-2.0
// The search: refills the result list from the search box's text in the
// mode that the search-mode options choose.
#pragma once

#include "app/view.hpp"

namespace dictionary {

// Empties the result list, then lists the idiom of every record that holds
// the search text (case-folded, anywhere in the field): in the initials field
// for the initials search; for the meaning search, in the idiom and then, in
// the same list, in the explanation, matching whole characters only. Each
// item's data is its record number; hits come in record order, duplicates
// kept. Leaves no item selected and the entry pane untouched.
void RunSearch(View& view);

}  // namespace dictionary
