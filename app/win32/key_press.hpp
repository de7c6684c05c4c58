// SPDX-License-Identifier: Apache-2.0
// A Win32 key press in the key map's words (app/key_map.hpp), for every
// window of the Win32 layer.
#pragma once

#include <windows.h>

#include "app/key_map.hpp"

namespace dictionary {

// Returns the virtual key of a WM_KEYDOWN with the modifiers held now (as
// GetKeyState reads them); Key::kOther for a key the dictionary has no use
// for. The plus, minus and 0 keys of the keypad count as the main ones.
KeyPress PressOf(WPARAM key);

// Returns true while key is held down, as GetKeyState reads it.
bool KeyHeld(int key);

}  // namespace dictionary
