// SPDX-License-Identifier: Apache-2.0
// The tables of keys: the search box's, and the window's, which both
// windows and the menus read; and the rules of the result list's keys and
// of the keys that move between the panes.
#include "app/key_map.hpp"

#include <cstddef>

namespace dictionary {

namespace {

// The keys that the search box passes on as its own events.
struct SearchBoxKey {
  Key key;
  int32_t type;
};
constexpr SearchBoxKey kSearchBoxKeys[] = {
    {Key::kDown, kNextHit},      {Key::kUp, kPreviousHit}, {Key::kPageDown, kNextPage},
    {Key::kPageUp, kPreviousPage}, {Key::kEnter, kShowHit},  {Key::kEscape, kClearSearch},
};

// The text size's keys first: the companion's that follow are the lists
// window's too.
constexpr WindowKey kWindowKeys[] = {
    {Key::kPlus, ControlEvent(kTextSize, kZoomIn), ""},
    {Key::kMinus, ControlEvent(kTextSize, kZoomOut), ""},
    {Key::kZero, ControlEvent(kTextSize, kZoomReset), ""},
    {Key::kD, CompanionEvent(kToggleFavourite), "Ctrl+D"},
    {Key::kB, CompanionEvent(kOpenLists), "Ctrl+B"},
    {Key::kJ, CompanionEvent(kFollowChain), "Ctrl+J"},
};

constexpr size_t kTextSizeKeys = 3;
static_assert(kWindowKeys[kTextSizeKeys - 1].event.kind == kControlEvent &&
              kWindowKeys[kTextSizeKeys].event.kind != kControlEvent);

std::optional<Event> CtrlKeyEvent(std::span<const WindowKey> keys, const KeyPress& press) {
  if (!press.ctrl || press.alt) return std::nullopt;
  for (const WindowKey& key : keys) {
    if (key.key == press.key) return key.event;
  }
  return std::nullopt;
}

}  // namespace

std::span<const WindowKey> WindowKeys() { return kWindowKeys; }

std::span<const WindowKey> ListsWindowKeys() { return std::span(kWindowKeys).subspan(kTextSizeKeys); }

std::optional<Event> SearchBoxKeyEvent(const KeyPress& press) {
  if (press.ctrl || press.alt || press.shift) return std::nullopt;
  for (const SearchBoxKey& key : kSearchBoxKeys) {
    if (key.key == press.key) return ControlEvent(kSearchBox, key.type);
  }
  return std::nullopt;
}

std::optional<Event> ResultListKeyEvent(const KeyPress& press) {
  if (press.alt || press.shift) return std::nullopt;
  if (press.key == Key::kEnter && !press.ctrl) return CompanionEvent(kEntryChosen);
  if ((press.key == Key::kC || press.key == Key::kInsert) && press.ctrl) return ControlEvent(kResultList, kCopyItem);
  return std::nullopt;
}

std::optional<Event> ListsRowKeyEvent(const KeyPress& press) {
  if (press.key != Key::kDelete || press.ctrl || press.alt || press.shift) return std::nullopt;
  return CompanionEvent(kListRowDeleted);
}

std::optional<PaneMove> PaneKeyMove(const KeyPress& press, bool inEntryPane) {
  if (press.ctrl || press.alt) return std::nullopt;
  if (press.key == Key::kF6) return PaneMove::kSwitch;
  if (press.key == Key::kEscape && !press.shift && inEntryPane) return PaneMove::kLeave;
  return std::nullopt;
}

std::optional<Event> WindowKeyEvent(const KeyPress& press) { return CtrlKeyEvent(WindowKeys(), press); }

std::optional<Event> ListsWindowKeyEvent(const KeyPress& press) { return CtrlKeyEvent(ListsWindowKeys(), press); }

std::string_view ShortcutOf(int32_t kind) {
  for (const WindowKey& key : kWindowKeys) {
    if (key.event.kind == kind) return key.shortcut;
  }
  return {};
}

}  // namespace dictionary
