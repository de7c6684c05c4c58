// SPDX-License-Identifier: Apache-2.0
// The lists window (生词本) on Win32: a tab control with the tabs 生词本 and
// 历史, a list box for each, and the buttons 导出到 Anki… and 清空历史, laid
// out at its monitor's dots per inch. It is not modal; it only shows rows
// and raises the companion's events through the function it is given. Esc
// hides it; Delete on a list raises kListRowDeleted. Screen readers hear
// each list by its tab's name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/events.hpp"

namespace dictionary {

class ListsWindow {
 public:
  // A window owned by owner that hands each event it raises to queue. Not
  // shown until Show.
  ListsWindow(HINSTANCE instance, HWND owner, std::function<void(const Event&)> queue);
  ~ListsWindow();
  ListsWindow(const ListsWindow&) = delete;
  ListsWindow& operator=(const ListsWindow&) = delete;

  HWND Handle() const { return window_; }
  // Shows the window and brings it to the front.
  void Show();
  // Returns the tab shown: kFavouritesTab or kHistoryTab.
  int32_t Tab() const;
  // Replaces the rows (GBK) of tab's list; none is selected after.
  void SetRows(int32_t tab, const std::vector<std::string>& rows);
  // Returns the selected row of the tab shown, -1 for none.
  int32_t SelectedRow() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
  // Places the controls and sets their font for dpi.
  void Layout(int32_t dpi);
  // Shows the list of the tab chosen, hides the other; 清空历史 shows on the
  // history's tab only.
  void ShowTab();

  std::function<void(const Event&)> queue_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  HWND lists_[2] = {nullptr, nullptr};
  HWND exportButton_ = nullptr;
  HWND clearButton_ = nullptr;
  HFONT font_ = nullptr;
  int32_t dpi_ = 96;
};

}  // namespace dictionary
