// SPDX-License-Identifier: Apache-2.0
// Qt's key codes, named as the key map names them.
#include "key_press.hpp"

#include <QShortcut>
#include <vector>

namespace dictionary {

namespace {

Key KeyOf(int key) {
  switch (key) {
    case Qt::Key_Down: return Key::kDown;
    case Qt::Key_Up: return Key::kUp;
    case Qt::Key_PageDown: return Key::kPageDown;
    case Qt::Key_PageUp: return Key::kPageUp;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::kEnter;
    case Qt::Key_Escape: return Key::kEscape;
    case Qt::Key_Insert: return Key::kInsert;
    case Qt::Key_Delete: return Key::kDelete;
    case Qt::Key_F6: return Key::kF6;
    case Qt::Key_A: return Key::kA;
    case Qt::Key_C: return Key::kC;
    case Qt::Key_V: return Key::kV;
    case Qt::Key_X: return Key::kX;
    case Qt::Key_Z: return Key::kZ;
    default: return Key::kOther;
  }
}

// The Qt keys that make key with Ctrl, for the window's shortcuts (which
// match the keypad's too).
std::vector<Qt::Key> QtKeysOf(Key key) {
  switch (key) {
    case Key::kPlus: return {Qt::Key_Plus, Qt::Key_Equal};
    case Key::kMinus: return {Qt::Key_Minus};
    case Key::kZero: return {Qt::Key_0};
    case Key::kB: return {Qt::Key_B};
    case Key::kD: return {Qt::Key_D};
    case Key::kJ: return {Qt::Key_J};
    default: return {};
  }
}

}  // namespace

void AddShortcuts(QWidget* window, std::span<const WindowKey> keys, const std::function<void(const Event&)>& queue) {
  for (const WindowKey& key : keys) {
    for (const Qt::Key qtKey : QtKeysOf(key.key)) {
      auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | qtKey), window);
      QObject::connect(shortcut, &QShortcut::activated, window, [queue, event = key.event] { queue(event); });
    }
  }
}

KeyPress PressOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  return KeyPress{KeyOf(event->key()), (held & Qt::ControlModifier) != 0,
                  (held & (Qt::AltModifier | Qt::MetaModifier)) != 0, (held & Qt::ShiftModifier) != 0};
}

}  // namespace dictionary
