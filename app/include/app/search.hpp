// SPDX-License-Identifier: Apache-2.0
// The search: refills the result list from the search box's text in the
// mode that the search-mode options choose.
#pragma once

#include <string_view>

#include "app/view.hpp"

namespace dictionary {

// Empties the result list, then lists the idiom of every record that holds
// the search text (case-folded, anywhere in the field): in the initials field
// for the initials search; for the meaning search, in the idiom and then, in
// the same list, in the explanation, matching whole characters only. Each
// item's data is its record number; hits come in record order, duplicates
// kept. Leaves no item selected and the entry pane untouched.
//
// After those hits, which stay first and unchanged, it appends the idioms
// that a forgiving reading of the text finds, each once and none already
// listed: in both searches, those whose toneless pinyin the text matches as
// full pinyin (see FullPinyin), whole matches first, then matches from the
// first syllable, then the rest, each kind in record order; for the meaning
// search, when the text holds traditional characters, the idiom hits and
// then the explanation hits of its simplified form; for the initials search,
// when the text holds Chinese, the idiom hits of the text and then of its
// simplified form, in record order.
//
// For the meaning search, a text that is a pattern (?心?意, 一*, A来B去; see
// IdiomPattern) appends the idioms it matches right after the specified
// hits, shortest first. Then, in both searches, the idioms whose pinyin the
// text matches as pinyin typed with tones (see TonedPinyin), ranked as the
// full pinyin hits; such a text is never searched as Chinese. Then, for the
// meaning search, the idioms whose English holds every word of the text
// (see EnglishWords), those with all of them in their first sense first.
// Last, in both searches, a structure (AABB, ABAC...) appends the idioms of
// that structure.
void RunSearch(SearchView& view);

// Returns whether text holds a byte beyond ASCII, which the search takes for
// Chinese (GBK) rather than pinyin or English.
bool HoldsChinese(std::string_view text);

// Empties the result list, then lists the idioms whose English holds every
// word of the search text, as the meaning search appends them.
void RunEnglishSearch(SearchView& view);

}  // namespace dictionary
