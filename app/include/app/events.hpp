// SPDX-License-Identifier: Apache-2.0
// The events that the window layer raises and the event loop dispatches.
//
// A control event names the control by its number and carries the kind of
// thing that happened as an event type; a close request asks to close the
// main window. The numbers are the dictionary's fixed vocabulary, shared by
// the window layer, the handlers and the tests.
#pragma once

#include <cstdint>

namespace dictionary {

// Event kinds.
inline constexpr int32_t kControlEvent = 13100;
inline constexpr int32_t kCloseRequest = 16;

// Control numbers, in the order the window creates them after the banner.
enum Control : int32_t {
  kEntryPane = 0,
  kSearchFrame = 1,
  kExitButton = 2,
  kSearchBox = 3,
  kSearchLabel = 4,
  kInitialsOption = 5,
  kMeaningOption = 6,
  kResultList = 7,
  kSiteLink = 8,
  kBanner = 9,
};

// Control event types.
inline constexpr int32_t kClicked = 0;           // buttons, list selection and release, link, banner
inline constexpr int32_t kDoubleClicked = 2;     // result list, banner
inline constexpr int32_t kFocusGained = 256;     // search box, entry pane
inline constexpr int32_t kFocusLost = 512;       // search box, entry pane
inline constexpr int32_t kTextChanged = 768;     // search box: its text was changed by the user
inline constexpr int32_t kDragStarted = 14002;   // result list: dragged from an item

// The learner's companion's events (kinds 20 to 39), raised by keys, the
// right-click menu, the lists window and the read timer; kContextMenu
// carries a control number (the result list or the entry pane), kEntryStayed
// the number its timer was started with.
inline constexpr int32_t kToggleFavourite = 20;  // Ctrl+D, or 加入生词本 / 移出生词本
inline constexpr int32_t kCopyIdiom = 21;        // 复制成语
inline constexpr int32_t kCopyEntry = 22;        // 复制词条
inline constexpr int32_t kOpenLists = 23;        // Ctrl+B, or 打开生词本…
inline constexpr int32_t kListRowChosen = 24;    // lists window: a row was selected
inline constexpr int32_t kListRowDeleted = 25;   // lists window: Delete on the selected row
inline constexpr int32_t kListTabChanged = 26;   // lists window: the other tab was chosen
inline constexpr int32_t kExportToAnki = 27;     // lists window: 导出到 Anki…
inline constexpr int32_t kClearHistory = 28;     // lists window: 清空历史
inline constexpr int32_t kContextMenu = 29;      // a right click on the result list or the entry pane
inline constexpr int32_t kEntryChosen = 30;      // result list: a click on an item, or Enter, after its own events
inline constexpr int32_t kEntryStayed = 31;      // the read timer ran out (CompanionView::StartReadTimer)
inline constexpr int32_t kFollowChain = 32;      // Ctrl+J, or 成语接龙: the idioms after the one shown
inline constexpr int32_t kListsDone = 33;        // the lists' thread has outcomes waiting (CompanionView::PostListsDone)

// Keys, copying and the text size (numbers from 40 up).
//
// The search box turns these keys into events of its own, the focus staying
// in it: Down, Up, Page Down, Page Up, Enter and Esc. The result list turns
// Ctrl+C into a copy request. Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel
// anywhere in the window come from the text size, which has no control.
inline constexpr int32_t kTextSize = 40;         // the text size of the result list and entry pane
inline constexpr int32_t kNextHit = 40;          // search box: Down
inline constexpr int32_t kPreviousHit = 41;      // search box: Up
inline constexpr int32_t kNextPage = 42;         // search box: Page Down
inline constexpr int32_t kPreviousPage = 43;     // search box: Page Up
inline constexpr int32_t kShowHit = 44;          // search box: Enter
inline constexpr int32_t kClearSearch = 45;      // search box: Esc
inline constexpr int32_t kCopyItem = 46;         // result list: Ctrl+C
inline constexpr int32_t kZoomIn = 47;           // text size: larger
inline constexpr int32_t kZoomOut = 48;          // text size: smaller
inline constexpr int32_t kZoomReset = 49;        // text size: back to 100%

struct Event {
  int32_t kind = 0;
  int32_t control = 0;  // control events only
  int32_t type = 0;     // control events only
};

constexpr Event ControlEvent(int32_t control, int32_t type) { return Event{kControlEvent, control, type}; }
constexpr Event CloseRequest() { return Event{kCloseRequest, 0, 0}; }
constexpr Event CompanionEvent(int32_t kind, int32_t control = 0) { return Event{kind, control, 0}; }

inline bool operator==(const Event& a, const Event& b) {
  return a.kind == b.kind && a.control == b.control && a.type == b.type;
}

}  // namespace dictionary
