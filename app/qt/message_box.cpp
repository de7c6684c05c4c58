// SPDX-License-Identifier: Apache-2.0
// A QMessageBox stands in for the system's message box.
#include "message_box.hpp"

#include <QMessageBox>

#include "gbk_text.hpp"

namespace dictionary {

void ShowMessageBox(const DbMessage& message) {
  QMessageBox box(message.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon, FromGbk(message.title),
                  FromGbk(message.text), QMessageBox::Ok);
  box.exec();
}

}  // namespace dictionary
