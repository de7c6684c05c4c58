// SPDX-License-Identifier: Apache-2.0
// The entry of one idiom as the entry pane shows it: five labelled sections
// (idiom, pinyin, explanation, source, example) read from the record, and a
// sixth, its English, for an idiom that has English.
#pragma once

#include <cstdint>
#include <string>

#include "app/view.hpp"

namespace dictionary {

// Returns the entry text of the current record: fields 2 to 6, each after
// its label, sections parted by a blank line, no line break at the end; then,
// when its English field is not empty, the English after its label, parted
// from the five by a blank line.
std::string EntryText();

// Makes record current and puts its entry text into the entry pane.
void ShowEntry(View& view, int32_t record);

}  // namespace dictionary
