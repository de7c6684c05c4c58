// SPDX-License-Identifier: Apache-2.0
// The pixel size is fixed from the dots per inch once, as the window is
// built; the font does not follow later changes of the screen.
#include "interface_font.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "app/mul_div.hpp"

namespace dictionary {

QFont InterfaceFont() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dotsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(PointsToPixels(8, dotsPerInch));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace dictionary
