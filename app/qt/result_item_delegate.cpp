// SPDX-License-Identifier: Apache-2.0
// The style draws an item's text through three text layouts of it: one to
// size the text, one to place it, one to draw it. Laying a row of Chinese
// out is most of what painting the list costs (each character falls back
// from the interface font to a font that has it), so under Fusion the
// item is drawn here with one layout, in the order and with the rectangles,
// pens and options of the style's own item drawing: the panel, the text,
// then the focus frame. An item shows only its text and Fusion selects
// the item's whole rectangle, so the text and the focus frame take the
// item's rectangle, as the style works them out for such an item.
#include "result_item_delegate.hpp"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace dictionary {

namespace {

// Returns whether item is one line of text, never elided, under Fusion with
// no style sheet over it: an item whose drawing paint() reproduces.
bool DrawnHere(const QStyle* style, const QStyleOptionViewItem& item) {
  return style->name() == QLatin1String("fusion") && item.features == QStyleOptionViewItem::HasDisplay &&
         item.showDecorationSelected && item.textElideMode == Qt::ElideNone &&
         !(item.state & QStyle::State_Editing) && !item.text.contains(QChar::LineSeparator);
}

}  // namespace

int ItemTextMargin(const QStyle* style, const QWidget* widget) {
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

void ResultItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  if (!DrawnHere(style, item)) {
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    return;
  }
  painter->save();
  painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & item.rect : QRegion(item.rect));
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
  DrawText(painter, item, style);
  if (item.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(item);
    focus.rect = item.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor =
        item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

void ResultItemDelegate::DrawText(QPainter* painter, const QStyleOptionViewItem& item, const QStyle* style) {
  QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(item.state & QStyle::State_Active)) group = QPalette::Inactive;
  painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
  const int margin = ItemTextMargin(style, item.widget);
  const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(item.direction);
  textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
  QTextLayout layout(item.text, item.font);
  layout.setTextOption(textOption);
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                           layout.boundingRect().size().toSize(), textRect);
  layout.draw(painter, QPointF(textRect.x(), placed.top()));
}

}  // namespace dictionary
