// SPDX-License-Identifier: Apache-2.0
// When the result list shows the grey 没有找到 and when a note says it, for
// both windows: the hint stands over an empty list that a search with text
// emptied, and is said once as a search first finds nothing, not again at
// each key that finds nothing more.
#pragma once

#include <cstdint>

namespace dictionary {

class NoHitsHint {
 public:
  // The list was emptied for a search of the box's text; textEmpty tells
  // whether that text was "".
  void ListEmptied(bool textEmpty) { searched_ = !textEmpty; }
  // The list shows count items now. Returns true when the hint is to be
  // said: it is shown now and was not before.
  bool ListShown(int32_t count);
  // Returns true while the hint stands over the list.
  bool Shown() const { return shown_; }

 private:
  bool searched_ = false;
  bool shown_ = false;
};

}  // namespace dictionary
