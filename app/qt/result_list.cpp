// SPDX-License-Identifier: Apache-2.0
// Mouse reports ride on QTableView's own handling, which keeps selecting.
// A drag is reported once per press, when the pointer has moved past the
// desktop's drag distance with the left button still down.
//
// The rows share one height, a line of the font, so that laying out a long
// list counts its rows and measures none. The column is as wide as the
// viewport, or as the widest row in view when that is wider (the widest
// only grows until the list is emptied or its font changes), which gives
// the sideways scroll bar its range without reading every row. The column
// is fitted before the view works out its scroll bars, to the width the
// viewport will have beside them, so that a new list is laid out and
// painted once.
#include "result_list.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "app/events.hpp"
#include "result_item_delegate.hpp"

namespace dictionary {

namespace {

// Room the style leaves left and right of an item's text, together.
int ItemMargin(const QWidget* list) { return 2 * ItemTextMargin(list->style(), list); }

}  // namespace

ResultList::ResultList(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new ResultItemDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTabKeyNavigation(false);
  setShowGrid(false);
  setCornerButtonEnabled(false);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->hide();
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  FitRowHeight();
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

void ResultList::LayOutNow() {
  // The headers first: a header's own layout, left to its timer, tells the
  // view its sections changed (an empty one does each time), which would
  // lay the view out and paint it a second time.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) header->doItemsLayout();
  executeDelayedItemsLayout();
}

void ResultList::ScrollToStart() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

int32_t ResultList::RowsPerPage() const {
  return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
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
  const int32_t selected = SelectedRow();
  QTableView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) {
    // A press on another row selects it, which is reported; one on the
    // selected row is reported here, so that the entry shown is its own.
    const QModelIndex under = indexAt(event->position().toPoint());
    if (under.isValid() && under.row() == selected) emit ListEvent(kClicked);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  BeginPress(event);
}

void ResultList::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (!pressedOnItem_ || dragReported_ || !(event->buttons() & Qt::LeftButton)) return;
  if ((event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance()) return;
  dragReported_ = true;
  emit ListEvent(kDragStarted);
}

void ResultList::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressedOnItem_) return;
  pressedOnItem_ = false;
  emit ListEvent(kClicked);
}

void ResultList::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  BeginPress(event);
  if (pressedOnItem_) emit ListEvent(kDoubleClicked);
}

QModelIndex ResultList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // A table's Home and End stay in the row; with Ctrl they go to the first
  // and last row, which in a list of one column is what Home and End do.
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(action, modifiers);
}

void ResultList::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  update();
}

void ResultList::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  update();
}

bool ResultList::event(QEvent* event) {
  const bool handled = QTableView::event(event);
  if (event->type() == QEvent::Paint && hasFocus()) {
    // Over the frame, around the viewport, which hides the rest of it.
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
    frame.lineWidth = frameWidth();
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
  }
  return handled;
}

void ResultList::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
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
  return QTableView::viewportEvent(event);
}

void ResultList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    widest_ = 0;
    FitRowHeight();
  }
  QTableView::changeEvent(event);
}

void ResultList::reset() {
  widest_ = 0;
  QTableView::reset();
}

void ResultList::updateGeometries() {
  MeasureRowsInView();
  FitColumn();
  QTableView::updateGeometries();
}

void ResultList::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dy != 0 && MeasureRowsInView()) updateGeometries();
}

void ResultList::FitRowHeight() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay;
  int height = 1;
  // The interface font may lack Chinese, whose characters then come from a
  // font of other heights.
  for (const QString& sample : {QStringLiteral(u"\u6210\u8BED"), QStringLiteral("Ag")}) {  // 成语
    option.text = sample;
    height = std::max(height, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
  }
  // Lowered before and raised after: a row is never resized twice.
  QHeaderView* rows = verticalHeader();
  rows->setMinimumSectionSize(std::min(height, rows->minimumSectionSize()));
  rows->setDefaultSectionSize(height);
  rows->setMinimumSectionSize(height);
}

bool ResultList::MeasureRowsInView() {
  const int rows = model() ? model()->rowCount() : 0;
  if (rows == 0) {
    widest_ = 0;
    return false;
  }
  const QSize most = maximumViewportSize();
  const int first = std::max(0, rowAt(0));
  const int last = std::min(rows - 1, first + most.height() / std::max(1, verticalHeader()->defaultSectionSize()));
  const int fits = std::max(widest_, most.width() - verticalScrollBar()->sizeHint().width()) - ItemMargin(this);
  const int widestCharacter = fontMetrics().maxWidth();
  const int before = widest_;
  for (int row = first; row <= last; ++row) {
    const QString text = model()->index(row, 0).data(Qt::DisplayRole).toString();
    if (text.size() * widestCharacter <= fits) continue;
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(text) + ItemMargin(this));
  }
  return widest_ > before;
}

void ResultList::FitColumn() {
  if (model() == nullptr || horizontalHeader()->count() == 0) return;
  const QSize most = maximumViewportSize();
  const qint64 rowsHeight = static_cast<qint64>(model()->rowCount()) * verticalHeader()->defaultSectionSize();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  bool vertical = rowsHeight > most.height();
  if (widest_ > most.width() - (vertical ? barWidth : 0)) {
    vertical = rowsHeight > most.height() - horizontalScrollBar()->sizeHint().height();
  }
  const int width = std::max(widest_, most.width() - (vertical ? barWidth : 0));
  if (columnWidth(0) == width) return;
  // The view's own answer to a resized column waits for a timer, which
  // would paint the list a second time; the view is laid out here instead.
  const QSignalBlocker quiet(horizontalHeader());
  horizontalHeader()->resizeSection(0, width);
  viewport()->update();
}

}  // namespace dictionary
