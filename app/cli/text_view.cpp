// SPDX-License-Identifier: Apache-2.0
// The meaning search lists a record twice when its idiom and its
// explanation both hold the text; printed entries show each record once.
#include "text_view.hpp"

#include <algorithm>

namespace dictionary {

std::vector<int32_t> TextView::Records() const {
  std::vector<int32_t> records;
  for (const int32_t record : records_) {
    if (std::find(records.begin(), records.end(), record) == records.end()) records.push_back(record);
  }
  return records;
}

void TextView::SetItemData(int32_t index, int32_t data) {
  if (index >= 0 && static_cast<size_t>(index) < records_.size()) records_[static_cast<size_t>(index)] = data;
}

}  // namespace dictionary
