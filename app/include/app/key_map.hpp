// SPDX-License-Identifier: Apache-2.0
// Which keys do what, for both windows: the keys that the search box passes
// on (Down, Up, Page Down, Page Up, Enter, Esc, with no modifier), the
// result list's (Enter, Ctrl+C), the lists window's (Delete), the keys that move between the panes (F6,
// and Esc in the entry pane) and the window's own keys with Ctrl (the text
// size and the companion's Ctrl+D, Ctrl+B and Ctrl+J), which also stand
// beside their commands in the right-click menu. A window layer only names
// the key that was pressed and does what the map answers.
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
  kInsert,
  kDelete,
  kF6,
  kA,
  kB,
  kC,
  kD,
  kJ,
  kV,
  kX,
  kZ,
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

// Returns the main window's keys: the text size's and the companion's.
std::span<const WindowKey> WindowKeys();

// Returns the lists window's keys: the companion's (Ctrl+D, Ctrl+B,
// Ctrl+J), not the text size's, which is the main window's.
std::span<const WindowKey> ListsWindowKeys();

// Returns the event of press in the search box, nullopt for a key the box
// keeps for itself.
std::optional<Event> SearchBoxKeyEvent(const KeyPress& press);

// Returns the event of press in the result list, nullopt for a key the list
// keeps: Enter (no modifier) chooses the entry shown, Ctrl+C or Ctrl+Insert
// (no Alt, no Shift) asks to copy the selected idiom.
std::optional<Event> ResultListKeyEvent(const KeyPress& press);

// Returns the event of press in a list of the lists window: Delete (no
// modifier) takes the selected row off; nullopt for any other key.
std::optional<Event> ListsRowKeyEvent(const KeyPress& press);

// How a key moves the focus between the entry pane and the rest of the
// window: kSwitch goes to the pane, or from it back to where it was reached
// from; kLeave leaves the pane the same way.
enum class PaneMove { kSwitch, kLeave };

// Returns the move of press, with inEntryPane true while the pane has the
// focus: F6 or Shift+F6 switches anywhere, Esc (no modifier) leaves the
// pane; nullopt for any other key.
std::optional<PaneMove> PaneKeyMove(const KeyPress& press, bool inEntryPane);

// Returns the event of press anywhere in the main window (Ctrl, not Alt,
// held; Shift does not matter), nullopt for none.
std::optional<Event> WindowKeyEvent(const KeyPress& press);

// Returns the event of press anywhere in the lists window, as
// WindowKeyEvent does for ListsWindowKeys.
std::optional<Event> ListsWindowKeyEvent(const KeyPress& press);

// Returns how the menus write the key of the companion's event kind
// ("Ctrl+D"), "" for an event that no key raises.
std::string_view ShortcutOf(int32_t kind);

}  // namespace dictionary
