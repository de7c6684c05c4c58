// SPDX-License-Identifier: Apache-2.0
// The one table of the window's keys, read by both windows, by the menus
// and by the search box's rule.
#include "app/key_map.hpp"

#include <iterator>

namespace dictionary {

namespace {

constexpr WindowKey kWindowKeys[] = {
    {Key::kPlus, ControlEvent(kTextSize, kZoomIn), ""},
    {Key::kMinus, ControlEvent(kTextSize, kZoomOut), ""},
    {Key::kZero, ControlEvent(kTextSize, kZoomReset), ""},
    {Key::kD, CompanionEvent(kToggleFavourite), "Ctrl+D"},
    {Key::kB, CompanionEvent(kOpenLists), "Ctrl+B"},
    {Key::kJ, CompanionEvent(kFollowChain), "Ctrl+J"},
};

}  // namespace

std::span<const WindowKey> WindowKeys() { return kWindowKeys; }

std::optional<Event> SearchBoxKeyEvent(const KeyPress& press) {
  if (press.ctrl || press.alt || press.shift) return std::nullopt;
  switch (press.key) {
    case Key::kDown:
      return ControlEvent(kSearchBox, kNextHit);
    case Key::kUp:
      return ControlEvent(kSearchBox, kPreviousHit);
    case Key::kPageDown:
      return ControlEvent(kSearchBox, kNextPage);
    case Key::kPageUp:
      return ControlEvent(kSearchBox, kPreviousPage);
    case Key::kEnter:
      return ControlEvent(kSearchBox, kShowHit);
    case Key::kEscape:
      return ControlEvent(kSearchBox, kClearSearch);
    default:
      return std::nullopt;
  }
}

std::optional<Event> WindowKeyEvent(const KeyPress& press) {
  if (!press.ctrl || press.alt) return std::nullopt;
  for (const WindowKey& key : kWindowKeys) {
    if (key.key == press.key) return key.event;
  }
  return std::nullopt;
}

std::string_view ShortcutOf(int32_t kind) {
  for (const WindowKey& key : kWindowKeys) {
    if (key.event.kind == kind) return key.shortcut;
  }
  return {};
}

}  // namespace dictionary
