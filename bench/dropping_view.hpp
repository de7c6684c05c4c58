// SPDX-License-Identifier: Apache-2.0
// A View that takes the search's items and drops them, so that a benchmark
// times the search itself: the engine's queries, the field reads and the
// dictionary's own matching.
#pragma once

#include <string>
#include <string_view>

#include "app/view.hpp"

namespace bench {

class DroppingView : public dictionary::View {
 public:
  bool initials = true;
  std::string text;  // GBK
  int32_t items = 0;
  void RemoveAllItems() override { items = 0; }
  void AppendItem(std::string_view) override { ++items; }
  void SetItemData(int32_t, int32_t) override {}
  int32_t SelectedIndex() override { return -1; }
  int32_t ItemData(int32_t) override { return -1; }
  std::string SearchText() override { return text; }
  void SetEntryText(std::string_view) override {}
  bool InitialsChecked() override { return initials; }
  int32_t ItemCount() override { return items; }
  int32_t ItemsPerPage() override { return 1; }
  void SelectItem(int32_t) override {}
  void SetSearchText(std::string_view) override {}
  void CopyText(std::string_view) override {}
  void ShowNote(std::string_view) override {}
  int32_t TextZoom() override { return 100; }
  void SetTextZoom(int32_t) override {}
  dictionary::Event WaitEvent() override { return {}; }
  void OpenUrl(std::string_view) override {}
  void CloseWindow() override {}
};

}  // namespace bench
