// SPDX-License-Identifier: Apache-2.0
// A Qt key press in the key map's words (app/key_map.hpp), and the key
// map's Ctrl keys as a window's shortcuts, for every window of the Qt
// layer.
#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <span>

#include "app/key_map.hpp"

namespace dictionary {

// Returns the key of event with the modifiers held (Meta counts as Alt; the
// keypad's modifier as none); Key::kOther for a key the dictionary has no
// use for.
KeyPress PressOf(const QKeyEvent* event);

// Makes a shortcut of window for each of keys, with Ctrl (and for the
// keypad's key too), that passes the key's event to queue.
void AddShortcuts(QWidget* window, std::span<const WindowKey> keys, const std::function<void(const Event&)>& queue);

}  // namespace dictionary
