// SPDX-License-Identifier: Apache-2.0
// The sentence names the first message Qt gave (the cause, such as a display
// that cannot be reached), not the fatal one that follows it.
#include "window_opening.hpp"

#include <cstdio>
#include <cstdlib>

namespace dictionary {

WindowOpening::WindowOpening() { previous_ = qInstallMessageHandler(&WindowOpening::Handle); }

WindowOpening::~WindowOpening() {
  qInstallMessageHandler(previous_);
  std::vector<Held> held;
  held.swap(held_);
  for (const Held& message : held) qt_message_output(message.type, QMessageLogContext(), message.text);
}

void WindowOpening::Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    held_.push_back(Held{type, text});
    return;
  }
  QString cause = (held_.empty() ? text : held_.front().text).section(QLatin1Char('\n'), 0, 0).trimmed();
  while (cause.endsWith(QLatin1Char('.'))) cause.chop(1);
  std::fprintf(stderr, "chengyu: the window cannot be opened: %s.\n", cause.toLocal8Bit().constData());
  std::_Exit(1);
}

}  // namespace dictionary
