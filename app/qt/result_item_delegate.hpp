// SPDX-License-Identifier: Apache-2.0
// How the result list draws its items. Under Qt's Fusion style an item,
// which is one line of text, is drawn as Fusion draws it but with its text
// laid out once instead of three times; under any other style, or a style
// sheet, the style draws it.
#pragma once

#include <QStyledItemDelegate>

namespace dictionary {

// Returns the room the style leaves on each side of an item's text in
// widget, an item view.
int ItemTextMargin(const QStyle* style, const QWidget* widget);

class ResultItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws the item: its panel, its text and, with the keyboard focus, the
  // focus frame, in that order, as the style's own item drawing does.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Draws item's text in its rectangle as the style lays it out.
  static void DrawText(QPainter* painter, const QStyleOptionViewItem& item, const QStyle* style);
};

}  // namespace dictionary
