// SPDX-License-Identifier: Apache-2.0
// Mouse reports ride on QListView's own handling, which keeps selecting.
// A drag is reported once per press, when the pointer has moved past the
// desktop's drag distance with the left button still down.
//
// Items share one size, so that a long list costs one measurement. When a
// row in view is wider than the items, their width is widened to it (it
// only grows until the list is emptied or its font changes), which gives
// the sideways scroll bar its range without reading every row; rows that
// fit change nothing, so that a new list is laid out once. A row is
// measured only when its characters, each at the font's widest, could pass
// the items' width: most rows are short and need no text layout.
#include "app/qt/result_list.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "app/events.hpp"
#include "app/qt/result_item_delegate.hpp"

namespace dictionary {

namespace {

// Room the style leaves left and right of an item's text, together.
int ItemMargin(const QWidget* list) { return 2 * ItemTextMargin(list->style(), list); }

}  // namespace

ResultList::ResultList(QWidget* parent) : QListView(parent), itemDelegate_(new ResultItemDelegate(this)) {
  setItemDelegate(itemDelegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int32_t ResultList::SelectedRow() const {
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ResultList::SelectRow(int32_t row) {
  const QModelIndex index = model() ? model()->index(row, 0) : QModelIndex();
  if (!index.isValid()) return;
  selectingQuietly_ = true;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  selectingQuietly_ = false;
  scrollTo(index);
}

void ResultList::ScrollToStart() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

int32_t ResultList::RowsPerPage() const {
  const int row = model() && model()->rowCount() > 0 ? sizeHintForRow(0) : fontMetrics().height();
  return std::max(1, viewport()->height() / std::max(1, row));
}

void ResultList::SetEmptyHint(const QString& hint) {
  if (hint == emptyHint_) return;
  emptyHint_ = hint;
  setAccessibleDescription(hint);
  viewport()->update();
}

void ResultList::BeginPress(const QMouseEvent* event) {
  pressPosition_ = event->position().toPoint();
  pressedOnItem_ = indexAt(pressPosition_).isValid();
  dragReported_ = false;
}

void ResultList::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  BeginPress(event);
}

void ResultList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  if (!pressedOnItem_ || dragReported_ || !(event->buttons() & Qt::LeftButton)) return;
  if ((event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance()) return;
  dragReported_ = true;
  emit ListEvent(kDragStarted);
}

void ResultList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressedOnItem_) return;
  pressedOnItem_ = false;
  emit ListEvent(kClicked);
}

void ResultList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  BeginPress(event);
  if (pressedOnItem_) emit ListEvent(kDoubleClicked);
}

void ResultList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit ListEvent(kCopyItem);
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void ResultList::paintEvent(QPaintEvent* event) {
  WidenToRowsInView();
  QListView::paintEvent(event);
  if (emptyHint_.isEmpty() || (model() && model()->rowCount() > 0)) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  const int margin = ItemTextMargin(style(), this);
  painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, emptyHint_);
}

bool ResultList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid()) {
      QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), visualRect(index));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QListView::viewportEvent(event);
}

void ResultList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) itemDelegate_->width = 0;
  QListView::changeEvent(event);
}

void ResultList::WidenForNewRows() {
  const int rows = model() ? model()->rowCount() : 0;
  const int shown = rows > 0 ? WidthAfterLayout(rows) : 0;
  if (shown == 0) return;
  const int first = verticalScrollMode() == ScrollPerItem ? std::clamp(verticalScrollBar()->value(), 0, rows - 1) : 0;
  const int last = std::min(rows - 1, first + viewport()->height() / std::max(1, fontMetrics().height()) + 1);
  WidenTo(first, last, std::max(itemDelegate_->width, shown));
}

int ResultList::WidthAfterLayout(int rows) const {
  // A row is at least a line of the font high.
  const qint64 height = static_cast<qint64>(rows) * fontMetrics().height();
  const int fullHeight = viewport()->height() + (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0);
  if (height <= fullHeight) return 0;
  const int barWidth = verticalScrollBar()->sizeHint().width();
  return viewport()->width() + (verticalScrollBar()->isVisible() ? barWidth : 0) - barWidth;
}

void ResultList::WidenToRowsInView() {
  const int rows = model() ? model()->rowCount() : 0;
  if (rows == 0) {
    itemDelegate_->width = 0;
    return;
  }
  const QModelIndex top = indexAt(QPoint(0, 0));
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  const int first = top.isValid() ? top.row() : 0;
  const int last = bottom.isValid() ? bottom.row() : rows - 1;
  if (WidenTo(first, last, std::max(itemDelegate_->width, visualRect(model()->index(first, 0)).width()))) {
    scheduleDelayedItemsLayout();
  }
}

bool ResultList::WidenTo(int first, int last, int shown) {
  const int fits = shown - ItemMargin(this);
  const int widestCharacter = fontMetrics().maxWidth();
  int widest = shown;
  for (int row = first; row <= last; ++row) {
    const QString text = model()->index(row, 0).data(Qt::DisplayRole).toString();
    if (text.size() * widestCharacter <= fits) continue;
    widest = std::max(widest, fontMetrics().horizontalAdvance(text) + ItemMargin(this));
  }
  if (widest == shown) return false;
  itemDelegate_->width = widest;
  return true;
}

}  // namespace dictionary
