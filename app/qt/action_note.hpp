// SPDX-License-Identifier: Apache-2.0
// The short note that tells what an action did (已加入生词本, 搜索框已清空,
// 没有找到...): a small framed line over the lower edge of the entry pane,
// gone after a few seconds or at the next key or click. To assistive
// technology it is a notification, which a screen reader such as Orca says
// as it appears, wherever the focus is.
#pragma once

#include <QLabel>
#include <QTimer>

namespace dictionary {

class ActionNote : public QLabel {
  Q_OBJECT

 public:
  // A hidden note, shown over the lower edge of pane (a sibling of it).
  explicit ActionNote(QWidget* pane);

  // Shows text as the note, replacing one shown; screen readers hear it.
  void Show(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* pane_;
  QTimer timer_;
};

}  // namespace dictionary
