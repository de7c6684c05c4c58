// SPDX-License-Identifier: Apache-2.0
// The search box: a line edit that draws what lies behind it (the window's
// background and the search frame) from a picture of its own, so that a
// keystroke repaints the box alone and not the frame and window under it
// as well. It looks and acts as the plain line edit does: the picture is
// what the window paints there, taken once the box has been painted and
// taken again after the box, its window or a control under it moves,
// resizes or changes its look. Until then, and where the box does not lie
// on whole pixels of the screen, the window paints under it as under any
// control.
#pragma once

#include <QLineEdit>
#include <QPixmap>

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

  QPixmap backdrop_;
  bool taking_ = false;  // the parent is painting into the picture
  bool queued_ = false;  // TakeBackdrop waits in the event queue
};

}  // namespace dictionary
