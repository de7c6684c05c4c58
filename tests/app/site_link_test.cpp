// SPDX-License-Identifier: Apache-2.0
// The site link: its colours as painted, its pointer, no focus, no
// underline, and one event for each release of the left button over it.
#include <QEnterEvent>
#include <QMouseEvent>

#include "site_link.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::WindowTest;

// Alpha is masked off on both sides, so only red, green and blue are compared. The match is exact:
// a blended pixel at the edge of a letter does not count, so one pixel of the full colour is
// needed for true.
bool Shows(QWidget* widget, QRgb colour) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  }
  return false;
}

class SiteLinkTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    link = static_cast<SiteLink*>(Control(kSiteLink));
  }

  // Sends the enter or leave event straight to the link, so the test does not depend on where the
  // real pointer is.
  void Hover(bool over) {
    if (over) {
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
      QApplication::sendEvent(link, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(link, &leave);
    }
  }

  SiteLink* link = nullptr;
};

TEST_F(SiteLinkTest, BlackTextTurnsToTheHoverColourUnderThePointer) {
  EXPECT_TRUE(Shows(link, SiteLink::kNormalColor));
  EXPECT_FALSE(Shows(link, SiteLink::kHoverColor));
  Hover(true);
  EXPECT_EQ(link->TextColor(), QColor(151, 125, 181));
  EXPECT_TRUE(Shows(link, SiteLink::kHoverColor));
  EXPECT_FALSE(Shows(link, SiteLink::kNormalColor));
  Hover(false);
  EXPECT_EQ(link->TextColor(), QColor(Qt::black));
  // Hovered again before the window is disabled, so that the black found next comes from the
  // disabled state and not from the pointer being away.
  Hover(true);
  window->setEnabled(false);
  EXPECT_EQ(link->TextColor(), QColor(Qt::black));
}

TEST_F(SiteLinkTest, LooksAndActsLikeALink) {
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(link->font().underline());
}

TEST_F(SiteLinkTest, EachReleaseOverItIsOneEvent) {
  // Drops whatever set-up left in the queue, so that the next call returns the click's event
  // alone.
  TakeEvents();
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(TakeEvents(), std::vector<Event>{ControlEvent(kSiteLink, kClicked)});
  // The double-click event is sent by itself, with no release after it, and so must queue nothing.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(link, &doubleClick);
  EXPECT_FALSE(window->HasEvent());
  QTest::mouseClick(link, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(window->HasEvent());
  // A press on the link is not enough: the release comes at x = 300, away from the press, and no
  // event may follow.
  QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(300, 5));
  EXPECT_FALSE(window->HasEvent());
}

}  // namespace
