// SPDX-License-Identifier: Apache-2.0
// The result list's view: single selection, a vertical scroll bar only when
// the items do not fit. It reports the mouse the way the dictionary's list
// reports it: a release after a press on an item, a double click, and a
// drag away from an item; and Ctrl+C as a copy request. A long item can be
// read whole: it shows in a tooltip, and the list scrolls sideways to it.
// An empty list can say so in a grey line of its own, which is no item.
#pragma once

#include <QListView>
#include <QString>
#include <cstdint>

namespace dictionary {

class ResultItemDelegate;

class ResultList : public QListView {
  Q_OBJECT

 public:
  explicit ResultList(QWidget* parent);

  // Returns the row of the selected item, -1 when none is selected.
  int32_t SelectedRow() const;
  // Selects row and scrolls it into view, raising no selection event.
  void SelectRow(int32_t row);
  // Widens the items for the rows that the next layout will show, when one
  // is wider than they are and the rows overflow the list; called after
  // rows are added, before LayOutNow, it spares the second layout that
  // widening at the paint would cost a long list.
  void WidenForNewRows();
  // Lays the items out now rather than on the view's timer, so that the
  // paint that follows shows them at once, scroll bars and all.
  void LayOutNow() { executeDelayedItemsLayout(); }
  // Scrolls back to the first row and the items' left edge, as an emptied
  // list box does, so that the next items show from their start.
  void ScrollToStart();
  // Returns how many whole rows the list shows at once, at least 1.
  int32_t RowsPerPage() const;
  // The grey line shown while the list is empty; "" for none.
  void SetEmptyHint(const QString& hint);
  QString EmptyHint() const { return emptyHint_; }
  // Returns whether selection events are held back (SelectRow at work).
  bool SelectingQuietly() const { return selectingQuietly_; }

 signals:
  // Raised with the event type (click, double click, drag start or copy).
  void ListEvent(int32_t type);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Remembers where the left button went down, and whether on an item.
  void BeginPress(const QMouseEvent* event);
  // Widens the items to the widest text of the rows in view when it is
  // wider than they are, so that the list scrolls sideways to it; only rows
  // shown are measured.
  void WidenToRowsInView();
  // Returns the width the viewport will have once `rows` rows are laid out
  // when they surely overflow it, beside the vertical scroll bar; 0 when
  // they may fit, which only the layout tells.
  int WidthAfterLayout(int rows) const;
  // Widens the items to the widest text of rows first to last when it is
  // wider than shown, the items' width on screen; returns whether it did.
  bool WidenTo(int first, int last, int shown);

  bool pressedOnItem_ = false;
  bool dragReported_ = false;
  bool selectingQuietly_ = false;
  QPoint pressPosition_;
  QString emptyHint_;
  ResultItemDelegate* itemDelegate_;
};

}  // namespace dictionary
