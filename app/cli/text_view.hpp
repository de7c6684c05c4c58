// SPDX-License-Identifier: Apache-2.0
// The dictionary's View for the console: a search box holding the text
// given, the search mode chosen, and a result list that keeps the hits'
// record numbers for printing. RunSearch fills it exactly as it fills the
// window's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/view.hpp"

namespace dictionary {

class TextView : public View {
 public:
  // A view whose search box holds text (GBK) in the initials or the meaning
  // mode.
  TextView(std::string text, bool initials) : text_(std::move(text)), initials_(initials) {}

  // Returns the records of the listed hits, in list order, each once.
  std::vector<int32_t> Records() const;

  void RemoveAllItems() override { records_.clear(); }
  void AppendItem(std::string_view) override { records_.push_back(0); }
  void SetItemData(int32_t index, int32_t data) override;
  int32_t SelectedIndex() override { return -1; }
  int32_t ItemData(int32_t index) override;
  std::string SearchText() override { return text_; }
  void SetEntryText(std::string_view) override {}
  bool InitialsChecked() override { return initials_; }
  // A console has no selection, clipboard or text size of its own.
  int32_t ItemCount() override { return static_cast<int32_t>(records_.size()); }
  int32_t ItemsPerPage() override { return 1; }
  void SelectItem(int32_t) override {}
  void SetSearchText(std::string_view text) override { text_ = text; }
  void CopyText(std::string_view) override {}
  void ShowNote(std::string_view) override {}
  int32_t TextZoom() override { return 100; }
  void SetTextZoom(int32_t) override {}
  // A console raises no events: the one it gives ends a loop.
  Event WaitEvent() override { return CloseRequest(); }
  void OpenUrl(std::string_view) override {}
  void CloseWindow() override {}

 private:
  std::string text_;
  bool initials_;
  std::vector<int32_t> records_;
};

}  // namespace dictionary
