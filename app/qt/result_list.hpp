// SPDX-License-Identifier: Apache-2.0
// The result list's view: single selection, a vertical scroll bar only when
// the items do not fit, long items cut at the right edge. It reports the
// mouse the way the dictionary's list reports it: a release after a press on
// an item, a double click, and a drag away from an item.
#pragma once

#include <QListView>
#include <cstdint>

namespace dictionary {

class ResultList : public QListView {
  Q_OBJECT

 public:
  explicit ResultList(QWidget* parent);

  // Returns the row of the selected item, -1 when none is selected.
  int32_t SelectedRow() const;

 signals:
  // Raised with the event type (click, double click or drag start).
  void MouseEvent(int32_t type);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Remembers where the left button went down, and whether on an item.
  void BeginPress(const QMouseEvent* event);

  bool pressedOnItem_ = false;
  bool dragReported_ = false;
  QPoint pressPosition_;
};

}  // namespace dictionary
