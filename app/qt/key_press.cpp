// SPDX-License-Identifier: Apache-2.0
// Qt's key codes, named as the key map names them.
#include "key_press.hpp"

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

}  // namespace

KeyPress PressOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  return KeyPress{KeyOf(event->key()), (held & Qt::ControlModifier) != 0,
                  (held & (Qt::AltModifier | Qt::MetaModifier)) != 0, (held & Qt::ShiftModifier) != 0};
}

}  // namespace dictionary
