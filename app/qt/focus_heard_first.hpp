// SPDX-License-Identifier: Apache-2.0
// Makes a standard control heard when it takes the focus. Taking it, a line
// edit moves its caret and selection (it selects all at a Tab) and a list
// makes a row current, and Qt reports those to assistive technology before
// the focus itself: Orca then follows the caret or the row without a word
// and takes the focus that follows for no news. Installed on a control,
// this holds the control's own handling of the focus back until Qt has
// reported the focus, so that the control is announced first (its name, its
// text or its row) and the caret or the row moves after.
#pragma once

#include <QObject>

class QWidget;

namespace dictionary {

class FocusHeardFirst : public QObject {
  Q_OBJECT

 public:
  // Installs itself on control (owned by it). Install it after any other
  // filter that watches control's focus: those then see the focus as the
  // control does, once.
  explicit FocusHeardFirst(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* control_;
  bool delivering_ = false;
};

}  // namespace dictionary
