// SPDX-License-Identifier: Apache-2.0
// The note watches the whole application's keys and clicks only while it
// is shown. Each note is a new showing of the widget, which Qt reports to
// AT-SPI as the object becoming visible: that is what a screen reader
// speaks a notification on, so a note shown twice is said twice.
#include "action_note.hpp"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

#include "app/view.hpp"

namespace dictionary {

namespace {

QAccessibleInterface* MakeNoteAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(ActionNote::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<ActionNote*>(object), QAccessible::Notification);
}

}  // namespace

ActionNote::ActionNote(QWidget* pane) : QLabel(pane->parentWidget()), pane_(pane) {
  [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&MakeNoteAccessible), true);
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::Box);
  setMargin(2);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setFocusPolicy(Qt::NoFocus);
  timer_.setSingleShot(true);
  timer_.setInterval(kNoteMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void ActionNote::Show(const QString& text) {
  hide();
  setText(text);
  setAccessibleName(text);
  setFont(pane_->font());
  adjustSize();
  const QRect pane = pane_->geometry();
  resize(std::min(width(), pane.width()), height());
  move(pane.left(), pane.bottom() + 1 - height());
  raise();
  show();
  qApp->installEventFilter(this);
  timer_.start();
}

bool ActionNote::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
      hide();
      break;
    default:
      break;
  }
  return QLabel::eventFilter(watched, event);
}

void ActionNote::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  timer_.stop();
  QLabel::hideEvent(event);
}

}  // namespace dictionary
