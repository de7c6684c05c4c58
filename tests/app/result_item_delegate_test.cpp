// SPDX-License-Identifier: Apache-2.0
// The result list's items, drawn by its own delegate under Fusion, come out
// pixel for pixel as the style's item drawing gives them, in every state an
// item can be in.
#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "interface_font.hpp"
#include "result_item_delegate.hpp"

namespace {

// A list view that hands out the options it gives its items.
class ItemOptions : public QListView {
 public:
  QStyleOptionViewItem For(const QModelIndex& index, const QRect& rect, QStyle::State state) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    option.state = (option.state & ~(QStyle::State_Enabled | QStyle::State_Active)) | state;
    option.index = index;
    return option;
  }
};

QImage Drawn(const QStyledItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index) {
  QImage image(220, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  delegate.paint(&painter, option, index);
  return image;
}

TEST(ResultItemDelegateTest, ItemsLookAsTheStyleDrawsThem) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  ASSERT_NE(fusion, nullptr);
  ItemOptions list;
  list.setStyle(fusion.get());
  list.setFont(dictionary::InterfaceFont());
  list.setTextElideMode(Qt::ElideNone);
  QPalette palette = list.palette();  // texts that tell the window's three states apart
  palette.setColor(QPalette::Inactive, QPalette::Text, Qt::darkRed);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::yellow);
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::green);
  list.setPalette(palette);
  ASSERT_EQ(list.style()->name(), "fusion");
  QStandardItemModel model;
  const char* const texts[] = {"一个", "ab", "画蛇添足，比喻做了多余的事，反而不恰当", ""};
  for (const char* text : texts) model.appendRow(new QStandardItem(QString::fromUtf8(text)));
  list.setModel(&model);

  const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;
  const QStyle::State states[] = {
      enabled,
      enabled | QStyle::State_Selected,
      enabled | QStyle::State_Selected | QStyle::State_HasFocus,
      enabled | QStyle::State_HasFocus,
      QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus,  // in a window not active
      QStyle::State_Selected,                                                 // disabled
  };
  const QRect rects[] = {QRect(0, 0, 120, 16), QRect(7, 13, 150, 30)};
  const QStyledItemDelegate styleDrawn;
  const dictionary::ResultItemDelegate delegate;
  for (int row = 0; row < model.rowCount(); ++row) {
    for (const QStyle::State state : states) {
      for (const QRect& rect : rects) {
        const QModelIndex index = model.index(row, 0);
        const QStyleOptionViewItem option = list.For(index, rect, state);
        EXPECT_EQ(Drawn(delegate, option, index), Drawn(styleDrawn, option, index))
            << "row " << row << ", state " << state << ", rect " << rect.x() << "," << rect.y();
      }
    }
  }
}

}  // namespace
