// SPDX-License-Identifier: Apache-2.0
// What the learner's companion needs of the windows beyond the main
// window's View: the search mode, the right-click menu (with what the
// entry pane's editing commands can do), the lists window
// (生词本 and 历史), a save dialog, a message box, and the wake-up that
// brings the lists' outcomes back to the window's thread. Both window
// layers implement it; tests use a fake. Every text crossing it is a
// GBK/GB18030 byte string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/anki_export.hpp"
#include "app/context_menu.hpp"
#include "app/entry_pane_edit.hpp"

namespace dictionary {

// What the export dialog answers: the file ("" when the user cancels) and
// the kind of card chosen.
struct ExportChoice {
  std::string file;
  AnkiCard card = AnkiCard::kBasic;
};

// The two tabs of the lists window.
inline constexpr int32_t kFavouritesTab = 0;
inline constexpr int32_t kHistoryTab = 1;

class CompanionView {
 public:
  virtual ~CompanionView() = default;

  // Checks the initials option when initials is true, else the meaning
  // option (no event is raised).
  virtual void SetSearchMode(bool initials) = 0;
  // Says whether the idiom whose entry is shown is in the favourites, for a
  // screen reader to tell with the entry pane.
  virtual void SetShownFavourite(bool favourite) = 0;
  // Shows the right-click menu of control (the result list or the entry
  // pane) where it was asked for, holding items; choosing an editing
  // command (IsEditCommand) does it on the entry pane, any other item
  // raises CompanionEvent(kind).
  virtual void ShowContextMenu(int32_t control, const std::vector<MenuItem>& items) = 0;
  // Returns what the entry pane's editing commands can do now.
  virtual EditState EntryPaneEditState() = 0;
  // Opens the lists window (not modal), or brings it to the front.
  virtual void OpenListsWindow() = 0;
  // Returns the tab that the lists window shows: kFavouritesTab or kHistoryTab.
  virtual int32_t ListTab() = 0;
  // Replaces the rows of the list on tab; none is selected after.
  virtual void SetListRows(int32_t tab, const std::vector<std::string>& rows) = 0;
  // Returns the selected row of the list on the tab shown, -1 for none.
  virtual int32_t SelectedListRow() = 0;
  // Asks for the file to export to, suggesting the name suggested, and for
  // the kind of card. The name is spelt as the engine spells file names.
  virtual ExportChoice AskExportFile(std::string_view suggested) = 0;
  // Shows a message in a modal box; returns when it is closed.
  virtual void ShowNotice(std::string_view title, std::string_view text) = 0;
  // Asks a question in a modal box with a button that does it (labelled yes
  // where the system's box takes a label of its own) and one that cancels,
  // the default; returns true when the first was chosen.
  virtual bool Confirm(std::string_view title, std::string_view text, std::string_view yes) = 0;
  // Raises CompanionEvent(kEntryStayed, number) once milliseconds have
  // passed, unless it is called again first (which starts the wait anew).
  virtual void StartReadTimer(int32_t milliseconds, int32_t number) = 0;
  // Makes WaitEvent return CompanionEvent(kListsDone) soon, once a call.
  // The one call safe from any thread; does nothing once the window is closed.
  virtual void PostListsDone() = 0;
};

}  // namespace dictionary
