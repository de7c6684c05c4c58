// SPDX-License-Identifier: Apache-2.0
// Qt ends the process on its own when it cannot reach a display or build a
// window. While a WindowOpening lives, such a failure instead ends the
// process with exit status 1 after one sentence on stderr; Qt's other
// messages are held back and passed on when it ends.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace dictionary {

class WindowOpening {
 public:
  WindowOpening();
  ~WindowOpening();
  WindowOpening(const WindowOpening&) = delete;
  WindowOpening& operator=(const WindowOpening&) = delete;

 private:
  struct Held {
    QtMsgType type;
    QString text;
  };

  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
};

}  // namespace dictionary
