// SPDX-License-Identifier: Apache-2.0
// The dictionary's main window on Win32: the window and its ten controls
// with their fixed identifiers, places, styles, texts and creation order;
// the messages they send become queued events, and the View operations act
// on the controls through their wide messages.
#pragma once

#include <windows.h>

#include <deque>

#include "app/events.hpp"
#include "app/view.hpp"

namespace dictionary {

class MainWindow : public View {
 public:
  // Creates and shows the window and its controls; font goes to controls 0
  // to 8, the banner shows banner. Handle() is nullptr when the window
  // cannot be created.
  MainWindow(HINSTANCE instance, HFONT font, HBITMAP banner);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }

  // View.
  void RemoveAllItems() override;
  void AppendItem(std::string_view text) override;
  void SetItemData(int32_t index, int32_t data) override;
  int32_t SelectedIndex() override;
  int32_t ItemData(int32_t index) override;
  std::string SearchText() override;
  void SetEntryText(std::string_view text) override;
  bool InitialsChecked() override;
  Event WaitEvent() override;
  void OpenUrl(std::string_view url) override;
  void CloseWindow() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EntryPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK ResultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  void CreateControls(HINSTANCE instance, HFONT font, HBITMAP banner);
  HWND Control(int32_t control) const;
  void Queue(const Event& event) { events_.push_back(event); }
  // Shows the result list again after a batch of appended items.
  void PublishItems();

  HWND window_ = nullptr;
  HWND resultList_ = nullptr;
  bool listFrozen_ = false;
  bool pressedOnItem_ = false;
  std::deque<Event> events_;
};

}  // namespace dictionary
