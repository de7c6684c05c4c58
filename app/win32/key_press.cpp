// SPDX-License-Identifier: Apache-2.0
// Windows' virtual keys, named as the key map names them.
#include "key_press.hpp"

namespace dictionary {

namespace {

// Translates a key code through a table of pairs and adds the modifiers held. Several codes may
// share one Key, as VK_OEM_PLUS and VK_ADD do, but each code stands in the table once, so
// PressOf's full scan finds at most one match.
struct VirtualKey {
  WPARAM code;
  Key key;
};

constexpr VirtualKey kVirtualKeys[] = {
    {VK_DOWN, Key::kDown},      {VK_UP, Key::kUp},          {VK_NEXT, Key::kPageDown},   {VK_PRIOR, Key::kPageUp},
    {VK_RETURN, Key::kEnter},   {VK_ESCAPE, Key::kEscape},  {VK_INSERT, Key::kInsert},   {VK_DELETE, Key::kDelete},
    {VK_F6, Key::kF6},          {VK_OEM_PLUS, Key::kPlus},  {VK_ADD, Key::kPlus},        {VK_OEM_MINUS, Key::kMinus},
    {VK_SUBTRACT, Key::kMinus}, {'0', Key::kZero},          {VK_NUMPAD0, Key::kZero},    {'A', Key::kA},
    {'B', Key::kB},             {'C', Key::kC},             {'D', Key::kD},              {'J', Key::kJ},
    {'V', Key::kV},             {'X', Key::kX},             {'Z', Key::kZ},
};

}  // namespace

// The high bit of the 16-bit state means down and makes it negative; the toggle bit does not.
bool KeyHeld(int key) { return GetKeyState(key) < 0; }

KeyPress PressOf(WPARAM code) {
  Key key = Key::kOther;
  for (const VirtualKey& known : kVirtualKeys) {
    if (known.code == code) key = known.key;
  }
  return KeyPress{key, KeyHeld(VK_CONTROL), KeyHeld(VK_MENU), KeyHeld(VK_SHIFT)};
}

}  // namespace dictionary
