// SPDX-License-Identifier: Apache-2.0
// Mouse reports ride on QListView's own handling, which keeps selecting.
// A drag is reported once per press, when the pointer has moved past the
// desktop's drag distance with the left button still down.
#include "app/qt/result_list.hpp"

#include <QApplication>
#include <QMouseEvent>

#include "app/events.hpp"

namespace dictionary {

ResultList::ResultList(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int32_t ResultList::SelectedRow() const {
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  return selected.isEmpty() ? -1 : selected.first().row();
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
  emit MouseEvent(kDragStarted);
}

void ResultList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressedOnItem_) return;
  pressedOnItem_ = false;
  emit MouseEvent(kClicked);
}

void ResultList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  BeginPress(event);
  if (pressedOnItem_) emit MouseEvent(kDoubleClicked);
}

}  // namespace dictionary
