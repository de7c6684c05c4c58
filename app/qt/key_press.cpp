// SPDX-License-Identifier: Apache-2.0
// Qt's key codes, named as the key map names them: one table, read both
// ways.
#include "key_press.hpp"

#include <QShortcut>

namespace dictionary {

namespace {

// Translates between Qt key codes and the key map's keys through one table. PressOf searches it by
// code to describe a key event; AddShortcuts searches it by key to build Ctrl shortcuts that hand
// an event to the caller's queue. A row added to the table therefore changes both directions.
struct QtKey {
  int code;
  Key key;
};

// The plus key is Shift+= on many keyboards: Ctrl+= counts as Ctrl+plus.
constexpr QtKey kQtKeys[] = {
    {Qt::Key_Down, Key::kDown},     {Qt::Key_Up, Key::kUp},         {Qt::Key_PageDown, Key::kPageDown},
    {Qt::Key_PageUp, Key::kPageUp}, {Qt::Key_Return, Key::kEnter},  {Qt::Key_Enter, Key::kEnter},
    {Qt::Key_Escape, Key::kEscape}, {Qt::Key_Insert, Key::kInsert}, {Qt::Key_Delete, Key::kDelete},
    {Qt::Key_F6, Key::kF6},         {Qt::Key_Plus, Key::kPlus},     {Qt::Key_Equal, Key::kPlus},
    {Qt::Key_Minus, Key::kMinus},   {Qt::Key_0, Key::kZero},        {Qt::Key_A, Key::kA},
    {Qt::Key_B, Key::kB},           {Qt::Key_C, Key::kC},           {Qt::Key_D, Key::kD},
    {Qt::Key_J, Key::kJ},           {Qt::Key_V, Key::kV},           {Qt::Key_X, Key::kX},
    {Qt::Key_Z, Key::kZ},
};

}  // namespace

KeyPress PressOf(const QKeyEvent* event) {
  Key key = Key::kOther;
  for (const QtKey& known : kQtKeys) {
    // Key::kOther stays when no row has the event's code.
    if (known.code == event->key()) key = known.key;
  }
  const Qt::KeyboardModifiers held = event->modifiers();
  return KeyPress{key, (held & Qt::ControlModifier) != 0, (held & (Qt::AltModifier | Qt::MetaModifier)) != 0,
                  (held & Qt::ShiftModifier) != 0};
}

void AddShortcuts(QWidget* window, std::span<const WindowKey> keys, const std::function<void(const Event&)>& queue) {
  for (const WindowKey& key : keys) {
    for (const QtKey& known : kQtKeys) {
      // The search goes on after a match, since one key may have several codes: Key::kPlus gives
      // both Ctrl+Plus and Ctrl+Equal.
      if (known.key != key.key) continue;
      auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(known.code)), window);
      // The lambda holds copies of queue and the event, because it runs long after both references
      // have ended.
      QObject::connect(shortcut, &QShortcut::activated, window, [queue, event = key.event] { queue(event); });
    }
  }
}

}  // namespace dictionary
