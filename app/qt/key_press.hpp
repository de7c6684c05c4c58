// SPDX-License-Identifier: Apache-2.0
// A Qt key press in the key map's words (app/key_map.hpp), for every
// window of the Qt layer.
#pragma once

#include <QKeyEvent>

#include "app/key_map.hpp"

namespace dictionary {

// Returns the key of event with the modifiers held (Meta counts as Alt; the
// keypad's modifier as none); Key::kOther for a key the dictionary has no
// use for.
KeyPress PressOf(const QKeyEvent* event);

}  // namespace dictionary
