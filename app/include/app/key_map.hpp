// SPDX-License-Identifier: Apache-2.0
// Which keys raise which events, for both windows: the keys that the search
// box passes on (Down, Up, Page Down, Page Up, Enter, Esc, with no modifier)
// and the window's own keys with Ctrl (the text size and the companion's
// Ctrl+D, Ctrl+B and Ctrl+J), which also stand beside their commands in the
// right-click menu. A window layer only names the key that was pressed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/events.hpp"

namespace dictionary {

// The keys that mean something to the dictionary, whatever the keyboard
// calls them: kPlus is the plus key of either the main keyboard (with or
// without Shift, its = key) or the keypad, and likewise kMinus and kZero.
enum class Key : int32_t {
  kOther,
  kDown,
  kUp,
  kPageDown,
  kPageUp,
  kEnter,
  kEscape,
  kPlus,
  kMinus,
  kZero,
  kB,
  kD,
  kJ,
};

// A key as pressed, with the modifiers held.
struct KeyPress {
  Key key = Key::kOther;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// A key that raises event anywhere in the window while Ctrl is held, and
// how the menus write it ("Ctrl+D"; "" for a key no menu shows).
struct WindowKey {
  Key key;
  Event event;
  std::string_view shortcut;
};

// Returns the window's keys: the text size's and the companion's.
std::span<const WindowKey> WindowKeys();

// Returns the event of press in the search box, nullopt for a key the box
// keeps for itself.
std::optional<Event> SearchBoxKeyEvent(const KeyPress& press);

// Returns the event of press anywhere in the window (Ctrl, not Alt, held;
// Shift does not matter), nullopt for none.
std::optional<Event> WindowKeyEvent(const KeyPress& press);

// Returns how the menus write the key of the companion's event kind
// ("Ctrl+D"), "" for an event that no key raises.
std::string_view ShortcutOf(int32_t kind);

}  // namespace dictionary
