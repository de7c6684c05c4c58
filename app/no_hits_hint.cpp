// SPDX-License-Identifier: Apache-2.0
// The hint's rule: an empty list after a search with text.
#include "app/no_hits_hint.hpp"

namespace dictionary {

bool NoHitsHint::ListShown(int32_t count) {
  const bool nothingFound = count == 0 && searched_;
  const bool say = nothingFound && !shown_;
  shown_ = nothingFound;
  return say;
}

}  // namespace dictionary
