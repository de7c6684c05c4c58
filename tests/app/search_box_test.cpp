// SPDX-License-Identifier: Apache-2.0
// The search box over its picture of what lies behind it: a keystroke
// repaints the box and not the search frame under it, the window looks the
// same pixel for pixel as when the frame is painted under the box and the
// style draws the box's panel itself, focused or not, and a zoom, which
// moves the box and the frame, has the picture taken anew.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include "app/window_layout.hpp"
#include "search_box.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::WindowControlsTest;

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

class SearchBoxTest : public WindowControlsTest {
 protected:
  void SetUp() override {
    WindowControlsTest::SetUp();
    // The cursor shown steadily, so that two pictures of the window match.
    flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    box = static_cast<SearchBox*>(searchBox);
    box->setFocus();
  }
  void TearDown() override { QApplication::setCursorFlashTime(flashTime); }

  // Waits until the box paints over its picture of what lies behind it.
  bool OverBackdrop() {
    return QTest::qWaitFor([this] { return box->PaintsOverBackdrop(); });
  }

  // Checks that the window looks the same with the box over its picture
  // as with the frame painted under the box.
  void ExpectTheSameLook() {
    ASSERT_TRUE(OverBackdrop());
    const QImage over = window->grab().toImage();
    QEvent restyled(QEvent::StyleChange);  // a change of look: the picture is dropped
    QApplication::sendEvent(box, &restyled);
    ASSERT_FALSE(box->PaintsOverBackdrop());
    const QImage under = window->grab().toImage();
    EXPECT_EQ(over, under);
  }

  int flashTime = 0;
  SearchBox* box = nullptr;
};

TEST_F(SearchBoxTest, AKeystrokeRepaintsTheBoxAloneAndTheWindowLooksTheSame) {
  ASSERT_TRUE(OverBackdrop());
  const PaintCounter framePaints(Control(kSearchFrame));
  const PaintCounter boxPaints(box);
  QTest::keyClick(box, Qt::Key_H);
  HandleEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxPaints.count > 0; }));
  QApplication::processEvents();
  EXPECT_EQ(framePaints.count, 0);
  EXPECT_EQ(box->text(), "h");
  ExpectTheSameLook();
}

TEST_F(SearchBoxTest, ThePanelFollowsTheFocus) {
  for (QWidget* focus : {Control(kInitialsOption), static_cast<QWidget*>(box)}) {
    ASSERT_TRUE(OverBackdrop());
    window->grab();  // the panel drawn as it is
    focus->setFocus();
    QApplication::processEvents();
    ExpectTheSameLook();
  }
}

TEST_F(SearchBoxTest, AZoomHasThePictureTakenAnew) {
  ASSERT_TRUE(OverBackdrop());
  window->SetTextZoom(150);
  EXPECT_FALSE(box->PaintsOverBackdrop());
  ExpectTheSameLook();
  window->SetTextZoom(100);
  ExpectTheSameLook();
}

}  // namespace
