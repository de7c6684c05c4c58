// SPDX-License-Identifier: Apache-2.0
// The site link: a line of text painted by the program that reacts to the
// pointer like a hyperlink. Black, the hover colour while the pointer is over
// it, never underlined, the hand pointer, never the keyboard focus. To
// assistive technology it is a link named by its accessible name, whose
// value is its accessible description (the address it opens).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace dictionary {

class SiteLink : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kNormalColor = qRgb(0, 0, 0);
  static constexpr QRgb kHoverColor = qRgb(151, 125, 181);

  SiteLink(const QString& text, QWidget* parent);

  // Returns the colour the text is drawn in now.
  QColor TextColor() const;

 signals:
  // Raised each time the left button is released over the link.
  void Released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void SetHovered(bool hovered);

  QString text_;
  bool hovered_ = false;
};

}  // namespace dictionary
