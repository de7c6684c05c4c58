// SPDX-License-Identifier: Apache-2.0
// The search box: a line edit that draws what lies behind it (the window's
// background and the search frame) from a picture of its own, so that a
// keystroke repaints the box alone and not the frame and window under it
// as well. It looks and acts as the plain line edit does: the picture is
// what the window paints there, taken once the box has been painted and
// taken again after the box, its window or a control under it moves,
// resizes or changes its look, or the window's activation changes. Until
// then, and where the box does not lie on whole pixels of the screen, the
// window paints under it as under any control. Over the picture, the
// style's panel (the box's frame and ground) is drawn once for each state
// and kept with the picture under it, so that a keystroke draws only the
// text on a copy of the two.
#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QStyleOption>

namespace dictionary {

class SearchBox : public QLineEdit {
 public:
  explicit SearchBox(QWidget* parent);

  // Returns whether the box paints over its picture of what lies behind it,
  // so that the window paints nothing under it.
  bool PaintsOverBackdrop() const { return !backdrop_.isNull(); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Takes the picture of what the parent paints under the box, and paints
  // over it from then on, where the box lies on whole pixels.
  void TakeBackdrop();
  // Drops the picture: the parent paints under the box again, and the
  // picture is taken anew after the next paint.
  void ForgetBackdrop();

  class PanelStyle;
  // Draws the panel of option from the kept picture, drawn anew when the
  // option differs; returns false while there is no picture to draw it on.
  bool DrawPanel(const QStyleOption& option, QPainter& painter, const QStyle& style);

  // What the style draws a panel from.
  struct PanelKey {
    QRect rect;
    QStyle::State state;
    qint64 palette = 0;
    QPalette::ColorGroup colors = QPalette::Active;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int lineWidth = 0;
    QStyleOptionFrame::FrameFeatures features;
    bool operator==(const PanelKey&) const = default;
  };

  QPixmap backdrop_;
  QPixmap panel_;  // the backdrop with the panel of panelKey_ drawn over it
  PanelKey panelKey_;
  bool taking_ = false;  // the parent is painting into the picture
  bool queued_ = false;  // TakeBackdrop waits in the event queue
};

}  // namespace dictionary
