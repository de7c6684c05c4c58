// SPDX-License-Identifier: Apache-2.0
// The main window offscreen: its frame, kept on small screens, its controls
// and states, the entry pane's wrapping, Qt's own texts in Chinese, the Tab
// order, the radio group, searching by typing, showing an entry, the close
// box ending the loop, and every label whole with a sharp banner at the
// screen's scale (the test command runs that one again at QT_SCALE_FACTOR
// 1.5 and 2).
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/entry.hpp"
#include "app/mul_div.hpp"
#include "app/text_zoom.hpp"
#include "app/text_zoom_store.hpp"
#include "app/window_layout.hpp"
#include "gbk_text.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::WindowTest;

// Tries each widget kind in turn with qobject_cast, which gives nullptr for a widget of another
// kind. A widget that is none of these, such as the result list, yields an empty string, and the
// tables below expect that.
QString Text(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* pane = qobject_cast<QPlainTextEdit*>(control)) return pane->toPlainText();
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
  return {};
}

// The 800 x 600 screen of offscreen_screens.json; nullptr without it.
QScreen* SmallScreen() {
  // Screens are picked by name, as their order depends on the platform's set-up. Callers must
  // handle nullptr, which the tests here do by skipping.
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == "small") return screen;
  }
  return nullptr;
}

TEST_F(WindowTest, FrameIsFixedInSizePlaceAndTitle) {
  // size() is the area inside the frame, while frameGeometry() below includes the title bar and
  // borders, so the two checks measure different rectangles.
  EXPECT_EQ(window->size(), QSize(350, 263));
  // Equal minimum and maximum sizes are what keep the user from resizing the window. Code that
  // changes the size has to move both bounds along with it.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(608, 360));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("霁川成语小词典1.1(1.27万条)    vendrake  2009"));
}

// Checks that each control with a label shows it whole.
void ExpectLabelsWhole(const std::function<QWidget*(int32_t)>& controlOf, const std::string& where) {
  // The control lookup comes in as a function because this helper stands outside the fixture; the
  // tests pass a lambda over their own Control().
  for (const int32_t id : {kExitButton, kSearchLabel, kInitialsOption, kMeaningOption, kSiteLink}) {
    QWidget* control = controlOf(id);
    int room = control->width();
    // A radio button's width also holds its round indicator and the gap after it. Both are taken
    // off, as the style measures them, so that only the room left for the words is compared.
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
      QStyleOptionButton style;
      style.initFrom(option);
      room -= option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &style, option) +
              option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &style, option);
    }
    EXPECT_LE(control->fontMetrics().horizontalAdvance(Text(control)), room) << "control " << id << " " << where;
  }
}

TEST_F(WindowTest, LabelsAreWholeAndTheBannerSharpAtTheScreensScale) {
  // The ratio belongs to the screen the test runs on, so one body serves every scale: at 1.5 the
  // banner below must come from the double-size picture, just as at 2.
  const qreal ratio = window->devicePixelRatioF();
  ExpectLabelsWhole([this](int32_t id) { return Control(id); }, "at device pixel ratio " + std::to_string(ratio));
  const QPixmap banner = static_cast<QLabel*>(Control(kBanner))->pixmap();
  // The size in device-independent units is the pixel size divided by the pixmap's own ratio. A
  // 700 x 74 picture with ratio 2 therefore still measures 350 x 37.
  EXPECT_EQ(banner.deviceIndependentSize().toSize(), QSize(350, 37));
  EXPECT_EQ(banner.devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);
}

// The zoom grows the whole window as a display of higher scale would: its
// size, every control's place and font, and the banner; at each step the
// window keeps a fixed size and stays inside the screen, which bounds the zoom.
TEST_F(WindowTest, ZoomScalesTheWholeWindowWithinTheScreen) {
  // Taken before the first zoom, as the 100% font that later sizes are measured against.
  const QFont normal = Control(kSearchBox)->font();
  // QFont reports a pixel size of -1 when the font was set in points, so the point size is used
  // then. Either unit will do, since only the proportion to the normal font is checked.
  const auto size = [](const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); };
  // Ending at 100 tests shrinking as well as growing, and brings the window back to the 350 x 263
  // checked after the loop.
  for (const int32_t zoom : {150, 300, 100}) {
    window->SetTextZoom(zoom);
    QCoreApplication::processEvents();
    const std::string where = "at " + std::to_string(zoom) + "%";
    ASSERT_EQ(window->TextZoom(), zoom);
    // Zoom is treated as a higher display resolution: the expected sizes and places below are
    // scaled from the 100% layout with this one dpi, not from the previous step, so rounding does
    // not add up from step to step.
    const int32_t dpi = ZoomedDpi(kLayoutDotsPerInch, zoom);
    EXPECT_EQ(window->size(), QSize(ScaleToDpi(kClientWidth, dpi), ScaleToDpi(kClientHeight, dpi))) << where;
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << where;
    for (const ControlPlace& place : kControlPlaces) {
      const LayoutRect rect = ScaleToDpi(place.rect, dpi);
      EXPECT_EQ(Control(place.control)->geometry(), QRect(rect.x, rect.y, rect.width, rect.height))
          << "control " << place.control << " " << where;
      // The banner is a picture, so its size is checked further down instead of its font.
      if (place.control != kBanner) {
        // Half a unit of tolerance leaves room for a font size rounded to a whole pixel.
        EXPECT_NEAR(size(Control(place.control)->font()), size(normal) * zoom / 100, 0.5)
            << "control " << place.control << " " << where;
      }
    }
    const QPixmap banner = static_cast<QLabel*>(Control(kBanner))->pixmap();
    EXPECT_EQ(banner.deviceIndependentSize().toSize(), QSize(ScaleToDpi(350, dpi), ScaleToDpi(37, dpi))) << where;
    ExpectLabelsWhole([this](int32_t id) { return Control(id); }, where);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry())) << where;
  }
  EXPECT_EQ(window->size(), QSize(350, 263));

  // On an 800 x 600 screen 300% would not fit: 200% is the largest that does.
  QScreen* small = SmallScreen();
  // The skip comes only here, so the checks above have already run on a machine without the small
  // screen.
  if (small == nullptr) GTEST_SKIP() << "needs the offscreen screens of offscreen_screens.json";
  window->setScreen(small);
  window->KeepOnScreen();
  window->SetTextZoom(300);
  // At 200% the inside of the window is 700 x 526, which an 800 x 600 screen can hold; 250% would
  // already be 875 wide.
  EXPECT_EQ(window->TextZoom(), 200);
  // What is stored is the zoom actually reached, not the 300 asked for.
  EXPECT_EQ(LoadTextZoom(), 200);
  EXPECT_TRUE(small->availableGeometry().contains(window->frameGeometry()));
  // The zoom is stored, as the LoadTextZoom check shows, so the test leaves 100 behind instead of
  // 200.
  window->SetTextZoom(100);
}

TEST_F(WindowTest, MovesJustInsideAScreenTooSmallForTheFixedCorner) {
  QScreen* small = SmallScreen();
  if (small == nullptr) GTEST_SKIP() << "needs the offscreen screens of offscreen_screens.json";
  window->setScreen(small);
  window->KeepOnScreen();
  const QRect available = small->availableGeometry();
  // The usual corner (608, 360) plus 350 x 263 would end at 958 x 623, beyond 800 x 600. The
  // window goes to the left edge and rests on the bottom one; the + 1 is there because
  // QRect::bottom() is the last row inside the rectangle.
  EXPECT_EQ(window->frameGeometry().topLeft(),
            QPoint(available.left(), available.bottom() + 1 - window->frameGeometry().height()));
  EXPECT_TRUE(available.contains(window->frameGeometry()));
  // Fitting the screen moves the window but does not shrink it.
  EXPECT_EQ(window->size(), QSize(350, 263));
}

TEST_F(WindowTest, ControlsHaveTheirKindPlaceTextAndCreationOrder) {
  const struct {
    int32_t control;
    const char* kind;
    QRect geometry;
    const char* text;
  } kControls[] = {
      {kBanner, "QLabel", {0, 0, 350, 37}, ""},
      {kEntryPane, "QPlainTextEdit", {151, 39, 198, 197}, ""},
      {kSearchFrame, "QGroupBox", {2, 33, 147, 203}, ""},
      {kExitButton, "QPushButton", {269, 240, 80, 20}, "退出程序"},
      {kSearchBox, "QLineEdit", {35, 62, 111, 18}, ""},
      {kSearchLabel, "QLabel", {4, 64, 27, 18}, "搜索"},
      {kInitialsOption, "QRadioButton", {4, 43, 66, 18}, "首拼查找"},
      {kMeaningOption, "QRadioButton", {76, 43, 66, 18}, "词义查找"},
      {kResultList, "QTableView", {5, 86, 141, 147}, ""},
      {kSiteLink, "dictionary::SiteLink", {40, 242, 140, 20}, ""},
  };
  QList<QWidget*> created;
  // children() lists child objects in the order they were added and can hold objects that are not
  // widgets, which are left out. The table above must therefore stay in creation order.
  for (QObject* child : window->children()) {
    if (child->isWidgetType()) created.push_back(static_cast<QWidget*>(child));
  }
  // The count stops the test here if it is wrong, since the loop indexes both lists together; it
  // also catches a child widget missing from the table.
  ASSERT_EQ(created.size(), static_cast<qsizetype>(std::size(kControls)));
  for (size_t i = 0; i < std::size(kControls); ++i) {
    const auto& c = kControls[i];
    QWidget* control = Control(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(created[static_cast<qsizetype>(i)], control) << "creation order of " << c.control;
    // inherits() accepts subclasses too, so a control may be a class derived from the named Qt
    // one.
    EXPECT_TRUE(control->inherits(c.kind)) << c.control;
    EXPECT_EQ(control->geometry(), c.geometry) << c.control;
    EXPECT_EQ(Text(control), QString::fromUtf8(c.text)) << c.control;
    EXPECT_TRUE(control->isVisible()) << c.control;
  }
  EXPECT_EQ(Control(10), nullptr);
}

TEST_F(WindowTest, StartsWithInitialsCheckedAndEverythingEmpty) {
  EXPECT_TRUE(static_cast<QRadioButton*>(Control(kInitialsOption))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(Control(kMeaningOption))->isChecked());
  EXPECT_TRUE(window->InitialsChecked());
  EXPECT_EQ(window->SearchText(), "");
  EXPECT_EQ(Text(Control(kEntryPane)), "");
  EXPECT_EQ(static_cast<QAbstractItemView*>(Control(kResultList))->model()->rowCount(), 0);
  EXPECT_EQ(window->SelectedIndex(), -1);
  // Building the window and checking the first option must not queue an event for the loop to
  // handle.
  EXPECT_FALSE(window->HasEvent());
}

TEST_F(WindowTest, ControlsZeroToEightUseTheInterfaceFont) {
  const int pixels = PointsToPixels(8, qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
  // Counting from kEntryPane to kSiteLink relies on these ids being consecutive; the banner lies
  // outside the range and is checked after the loop.
  for (int32_t control = kEntryPane; control <= kSiteLink; ++control) {
    EXPECT_EQ(Control(control)->font().family(), "Verdana") << control;
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels. At 96 dots per inch, 8 points are 8 x 96 / 72, about 10.7 pixels before rounding.
    EXPECT_EQ(Control(control)->font().pixelSize(), pixels) << control;
    EXPECT_EQ(Control(control)->font().weight(), QFont::Normal) << control;
  }
  EXPECT_NE(Control(kBanner)->font().family(), "Verdana");
}

// Returns the lines that the pane shows block (0-based) of its text in.
QStringList ShownLines(QPlainTextEdit* pane, int block) {
  // A block is one paragraph of the text, while the layout's lines are the rows it is wrapped
  // into. textStart() counts from the start of the block, so it can index the block's own text.
  const QTextBlock text = pane->document()->findBlockByNumber(block);
  QStringList lines;
  for (int i = 0; i < text.layout()->lineCount(); ++i) {
    const QTextLine line = text.layout()->lineAt(i);
    lines.push_back(text.text().mid(line.textStart(), line.textLength()));
  }
  return lines;
}

TEST_F(WindowTest, EntryPaneWrapsLongLinesAtItsWidthAndKeepsTheText) {
  auto* pane = static_cast<QPlainTextEdit*>(Control(kEntryPane));
  // Each line break starts a new block, empty lines included: block 4 is the pinyin and block 7
  // the explanation, the two looked at below.
  const std::string entry = dictionary_testing::Gbk(
      "『成语』:\r\n画蛇添足\r\n\r\n『拼音』:\r\nhuà shé tiān zú huà shé tiān zú huà shé tiān zú\r\n\r\n"
      "『解释』:\r\n画蛇时给蛇添上脚。比喻做多余的事，非但无益，反而不合适。也比喻虚构事实，无中生有。");
  window->SetEntryText(entry);
  // The pane separates paragraphs with a bare newline. Putting CR LF back must give the original
  // bytes, which shows that wrapping adds no line breaks to the text.
  EXPECT_EQ(ToGbk(pane->toPlainText().replace("\n", "\r\n")), entry);
  EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(pane->isReadOnly());
  // The viewport leaves out the scroll bar, so this is the width the text really has.
  const qreal width = pane->viewport()->width();
  for (int block = 0; block < pane->document()->blockCount(); ++block) {
    const QTextLayout* layout = pane->document()->findBlockByNumber(block).layout();
    for (int i = 0; i < layout->lineCount(); ++i) EXPECT_LE(layout->lineAt(i).naturalTextWidth(), width) << block;
  }
  const QStringList pinyin = ShownLines(pane, 4);
  // Without a second line the loop below would check nothing and still pass.
  ASSERT_GT(pinyin.size(), 1);
  // Every line but the last must end at a space, so no pinyin syllable is split. The Chinese
  // explanation has no spaces and must wrap between characters instead.
  for (int i = 0; i + 1 < pinyin.size(); ++i) EXPECT_TRUE(pinyin[i].endsWith(' ')) << pinyin[i].toStdString();
  EXPECT_GT(ShownLines(pane, 7).size(), 2);
}

TEST_F(WindowTest, QtsOwnTextsAreChinese) {
  QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
  // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(static_cast<QPlainTextEdit*>(Control(kEntryPane))->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) texts.push_back(action->text());
  // The word is looked for inside the joined texts, because an action's text may also carry a
  // mnemonic or a shortcut.
  EXPECT_TRUE(texts.join("|").contains(QString::fromUtf8("复制"))) << texts.join("|").toStdString();
}

TEST_F(WindowTest, ResultListSelectsOneAndScrollsWhereItemsDoNotFit) {
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(WindowTest, TabRunsThroughTheControlsInCreationOrder) {
  // Focus starts on the window itself, so the first Tab leads to the first control that takes it.
  EXPECT_EQ(QApplication::focusWidget(), window.get());
  // This is the creation order without the banner, frame, label and site link, which Tab passes
  // over. The last entry shows that it wraps round, and the backward run starts from there.
  const int32_t forward[] = {kEntryPane, kExitButton, kSearchBox, kInitialsOption, kMeaningOption, kResultList,
                             kEntryPane};
  for (int32_t control : forward) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(control)) << control;
  }
  const int32_t backward[] = {kResultList, kMeaningOption, kInitialsOption, kSearchBox, kExitButton, kEntryPane};
  for (int32_t control : backward) {
    // Qt delivers Shift+Tab as a key of its own, Key_Backtab, not as Tab with a modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(control)) << control;
  }
  window->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Control(kResultList));
}

TEST_F(WindowTest, OptionsFormOneGroupAndEveryClickIsAnEvent) {
  auto* initials = static_cast<QRadioButton*>(Control(kInitialsOption));
  auto* meaning = static_cast<QRadioButton*>(Control(kMeaningOption));
  const struct {
    QRadioButton* clicked;
    bool initialsChecked;
    int32_t control;
  } kClicks[] = {
      {meaning, false, kMeaningOption}, {meaning, false, kMeaningOption},
      {initials, true, kInitialsOption}, {initials, true, kInitialsOption},
  };
  for (const auto& c : kClicks) {
    QTest::mouseClick(c.clicked, Qt::LeftButton);
    EXPECT_EQ(initials->isChecked(), c.initialsChecked);
    EXPECT_EQ(meaning->isChecked(), !c.initialsChecked);
    std::vector<Event> events = TakeEvents();
    // A click can also move the focus, and those events depend on where it was before, so they are
    // dropped ahead of the exact comparison.
    std::erase_if(events, [](const Event& e) { return e.type == kFocusGained || e.type == kFocusLost; });
    EXPECT_EQ(events, std::vector<Event>{ControlEvent(c.control, kClicked)});
  }
}

TEST_F(WindowTest, TypingSearchesAndSelectingShowsTheEntry) {
  auto* searchBox = static_cast<QLineEdit*>(Control(kSearchBox));
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  QTest::keyClicks(searchBox, "ab");
  std::vector<Event> events = TakeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), ControlEvent(kSearchBox, kTextChanged)), 2);
  // The events were taken out to be counted, so the test hands them on itself and then publishes
  // the items before reading the model.
  for (const Event& event : events) HandleEvent(*window, event);
  window->PublishItems();
  ASSERT_EQ(list->model()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    // Rows 0, 1 and 2 stand for records 2, 4 and 5: the added (row > 0) steps over record 3.
    EXPECT_EQ(list->model()->index(row, 0).data().toString(), FromGbk(dictionary_testing::IdiomOf(row + 2 + (row > 0))));
  }
  // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to the
  // list.
  const QRect second = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  HandleEvents();
  EXPECT_EQ(window->SelectedIndex(), 1);
  // EntryText() works on the current record, so record 4, the one in row 1, is selected first to
  // build the expected text.
  DbSelectRecord(4);
  const QString shown = FromGbk(EntryText());
  EXPECT_EQ(Text(Control(kEntryPane)), shown);

  searchBox->setText("b");  // not typed: no event
  EXPECT_FALSE(window->HasEvent());
  // Backspace empties the box by typing, which does search again: the list and the selection go,
  // but the entry stays.
  QTest::keyClick(searchBox, Qt::Key_Backspace);
  HandleEvents();
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_EQ(window->SelectedIndex(), -1);
  EXPECT_EQ(Text(Control(kEntryPane)), shown);
}

TEST_F(WindowTest, SearchBoxFindsChineseText) {
  QTest::mouseClick(Control(kMeaningOption), Qt::LeftButton);
  // insert() counts as an edit and so starts a search, unlike the setText() in the test above.
  static_cast<QLineEdit*>(Control(kSearchBox))->insert(QString::fromUtf8("心"));
  HandleEvents();
  const auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(window->ItemData(0), 1);
  // Record 3 is listed twice because the search by meaning goes through the idioms and then the
  // explanations, and keeps a hit from each.
  EXPECT_EQ(window->ItemData(1), 3);
  EXPECT_EQ(window->ItemData(2), 3);
  // An index past the last item gives -1, not a record number.
  EXPECT_EQ(window->ItemData(3), -1);
}

TEST_F(WindowTest, CloseBoxAsksTheLoopWhichClosesTheWindow) {
  // RunEventLoop() does not return until the loop ends, so the close is queued beforehand and runs
  // once events are being processed.
  QTimer::singleShot(0, window.get(), [this] { window->close(); });
  EXPECT_EQ(RunEventLoop(*window), 0);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, ExitButtonEndsTheLoopWithTheWindowOpen) {
  QTimer::singleShot(0, window.get(), [this] { QTest::mouseClick(Control(kExitButton), Qt::LeftButton); });
  EXPECT_EQ(RunEventLoop(*window), 0);
  // Unlike the close box, the exit button ends the loop without closing the window.
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
