// SPDX-License-Identifier: Apache-2.0
// The focus-in event is taken from the control and given to it again from
// the event loop, by which time QWidget::setFocus has sent its accessibility
// event; when the focus has already moved on, the control never had it.
#include "focus_heard_first.hpp"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>

namespace dictionary {

FocusHeardFirst::FocusHeardFirst(QWidget* control) : QObject(control), control_(control) {
  control->installEventFilter(this);
}

bool FocusHeardFirst::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_ || event->type() != QEvent::FocusIn || delivering_) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  QMetaObject::invokeMethod(
      this,
      [this, reason] {
        if (!control_->hasFocus()) return;
        QFocusEvent again(QEvent::FocusIn, reason);
        delivering_ = true;
        QCoreApplication::sendEvent(control_, &again);
        delivering_ = false;
      },
      Qt::QueuedConnection);
  return true;
}

}  // namespace dictionary
