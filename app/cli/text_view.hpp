// SPDX-License-Identifier: Apache-2.0
// The dictionary's SearchView for the console: a search box holding the
// text given, the search mode chosen, and a result list that keeps the
// hits' record numbers for printing. RunSearch fills it exactly as it fills
// the window's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/view.hpp"

namespace dictionary {

class TextView : public SearchView {
 public:
  // A view whose search box holds text (GBK) in the initials or the meaning
  // mode.
  TextView(std::string text, bool initials) : text_(std::move(text)), initials_(initials) {}

  // Returns the records of the listed hits, in list order, each once.
  std::vector<int32_t> Records() const;

  void RemoveAllItems() override { records_.clear(); }
  void AppendItem(std::string_view) override { records_.push_back(0); }
  void SetItemData(int32_t index, int32_t data) override;
  std::string SearchText() override { return text_; }
  bool InitialsChecked() override { return initials_; }

 private:
  std::string text_;
  bool initials_;
  std::vector<int32_t> records_;
};

}  // namespace dictionary
