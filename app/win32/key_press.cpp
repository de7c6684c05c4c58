// SPDX-License-Identifier: Apache-2.0
// Windows' virtual keys, named as the key map names them.
#include "key_press.hpp"

namespace dictionary {

namespace {

Key KeyOf(WPARAM key) {
  switch (key) {
    case VK_DOWN: return Key::kDown;
    case VK_UP: return Key::kUp;
    case VK_NEXT: return Key::kPageDown;
    case VK_PRIOR: return Key::kPageUp;
    case VK_RETURN: return Key::kEnter;
    case VK_ESCAPE: return Key::kEscape;
    case VK_INSERT: return Key::kInsert;
    case VK_DELETE: return Key::kDelete;
    case VK_F6: return Key::kF6;
    case VK_OEM_PLUS:
    case VK_ADD: return Key::kPlus;
    case VK_OEM_MINUS:
    case VK_SUBTRACT: return Key::kMinus;
    case '0':
    case VK_NUMPAD0: return Key::kZero;
    case 'A': return Key::kA;
    case 'B': return Key::kB;
    case 'C': return Key::kC;
    case 'D': return Key::kD;
    case 'J': return Key::kJ;
    case 'V': return Key::kV;
    case 'X': return Key::kX;
    case 'Z': return Key::kZ;
    default: return Key::kOther;
  }
}

}  // namespace

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

KeyPress PressOf(WPARAM key) { return KeyPress{KeyOf(key), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU), KeyHeld(VK_SHIFT)}; }

}  // namespace dictionary
