// SPDX-License-Identifier: Apache-2.0
// The result list's view: a table of one column whose rows are the items,
// shown as a list is: single selection of whole rows, rows of one fixed
// height, no grid and no headers, Home and End to the first and last item,
// Tab to the next control, a vertical scroll bar only when the items do not
// fit. Its layout costs the same whatever the number of rows: Qt's list
// view lays every row out, the fixed rows of a table are counted, not
// measured.
//
// It reports the mouse the way the dictionary's list reports it: a release
// after a press on an item, a double click, a drag away from an item, and a
// right click on an item, which the menu that follows acts on (its keys are
// the key map's, which the window reads). A long item can be read whole: it shows in a tooltip,
// and the list scrolls sideways to it. An empty list can say so in a grey
// line of its own, which is no item. While it has the keyboard focus, its
// frame is drawn as the style draws the frame of a focused text box, the
// search box's: an item's own focus frame hardly shows on a selected item,
// and an empty list has none.
#pragma once

#include <QString>
#include <QTableView>
#include <cstdint>

namespace dictionary {

class ResultList : public QTableView {
  Q_OBJECT

 public:
  explicit ResultList(QWidget* parent);

  // Returns the row of the selected item, -1 when none is selected.
  int32_t SelectedRow() const;
  // Selects row and scrolls it into view, raising no selection event.
  void SelectRow(int32_t row);
  // Lays the items out now rather than on the view's timer, so that the
  // paint that follows shows them at once, scroll bars and all.
  void LayOutNow();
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
  // Forgets the widest row with the rows.
  void reset() override;

 signals:
  // Raised with the event type (click, double click or drag start).
  void ListEvent(int32_t type);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Home and End go to the first and last item, as in a list.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // Sets the column's width before the scroll bars are worked out.
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Remembers where the left button went down, and whether on an item.
  void BeginPress(const QMouseEvent* event);
  // Gives the rows the height of a line of the list's font, Chinese or not.
  void FitRowHeight();
  // Widens widest_ to the widest text of the rows in view; returns whether
  // it grew. A row is measured only when its characters, each at the font's
  // widest, could pass the column: most rows need no text layout.
  bool MeasureRowsInView();
  // Makes the column as wide as the viewport will be once the scroll bars
  // the rows need are shown, or as widest_ when that is wider.
  void FitColumn();

  bool pressedOnItem_ = false;
  bool dragReported_ = false;
  bool selectingQuietly_ = false;
  int widest_ = 0;  // the widest row measured, margins included; until emptied or the font changes
  QPoint pressPosition_;
  QString emptyHint_;
};

}  // namespace dictionary
