// SPDX-License-Identifier: Apache-2.0
// The Qt window for the keyboard and for assistive technology: the names
// and roles that a screen reader reads, the search box's keys moving
// through the hits with the focus staying in it, Esc, Ctrl+C in the list,
// the window's zoom by keys and the wheel, kept for the next run, the empty
// list's grey hint and a long item read whole.
#include <QAccessible>
#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/hit_name.hpp"
#include "app/text_zoom_store.hpp"
#include "gbk_text.hpp"
#include "result_list.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::IdiomOf;
using dictionary_testing::WindowControlsTest;

class WindowKeysTest : public WindowControlsTest {
 protected:
  // The idiom that the entry pane shows, from its second line.
  QString ShownIdiom() const { return pane->toPlainText().section('\n', 1, 1); }
};

TEST_F(WindowKeysTest, EveryControlHasANameAndTheLinkIsALink) {
  const struct {
    int32_t control;
    QAccessible::Role role;
    const char* name;
  } kCases[] = {
      {kBanner, QAccessible::Graphic, "霁川成语小词典"},  {kEntryPane, QAccessible::EditableText, "词条"},
      {kExitButton, QAccessible::Button, "退出程序"},       {kSearchBox, QAccessible::EditableText, "搜索"},
      {kSearchLabel, QAccessible::StaticText, "搜索"},     {kInitialsOption, QAccessible::RadioButton, "首拼查找"},
      {kMeaningOption, QAccessible::RadioButton, "词义查找"}, {kResultList, QAccessible::Table, "查找结果"},
      {kSiteLink, QAccessible::Link, "TARNHOLME 官方网址"},
  };
  for (const auto& c : kCases) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Control(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(control->role(), c.role) << c.control;
    EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.control;
  }
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(searchBox);
  EXPECT_TRUE(box->text(QAccessible::Description).contains(QString::fromUtf8("首拼查找")));
  EXPECT_TRUE(box->text(QAccessible::Description).contains(QString::fromUtf8("词义查找")));
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(Control(kSiteLink));
  EXPECT_EQ(link->text(QAccessible::Value), FromGbk(SiteAddress()));
  EXPECT_FALSE(link->state().focusable);
  ASSERT_NE(link->actionInterface(), nullptr);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(TakeEvents(), std::vector<Event>{ControlEvent(kSiteLink, kClicked)});
}

// What a screen reader is told as the keys and the mouse move through the
// list: the row that has the focus, named by its idiom and its pinyin (the
// AT-SPI test hears it through the desktop's bus).
TEST_F(WindowKeysTest, TheListIsATableOfOneColumnWhoseFocusedRowIsNamedByItsIdiom) {
  Type("a");  // records 1 to 6
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
  const auto focused = [accessible] {
    QAccessibleInterface* row = accessible->focusChild();
    return row != nullptr ? row->text(QAccessible::Name) : QString();
  };
  list->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();  // the list takes the focus once it is reported
  EXPECT_EQ(focused(), FromGbk(HitSpokenName(1))) << "tabbing in makes the first row current";
  const struct {
    Qt::Key key;
    int32_t record;
  } kKeys[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_End, 6}, {Qt::Key_Up, 5}, {Qt::Key_Home, 1},
               {Qt::Key_PageDown, 6}};
  for (const auto& k : kKeys) {
    Press(list, k.key);
    EXPECT_EQ(focused(), FromGbk(HitSpokenName(k.record))) << k.key;
    EXPECT_EQ(ShownIdiom(), FromGbk(IdiomOf(k.record))) << k.key;
  }
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
  HandleEvents();
  EXPECT_EQ(focused(), FromGbk(HitSpokenName(3)));

  QAccessibleTableInterface* table = accessible->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->columnCount(), 1);
  const QList<QAccessibleInterface*> selected = table->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(QAccessible::Name), FromGbk(HitSpokenName(3)));
  EXPECT_TRUE(selected[0]->state().selected);
  EXPECT_TRUE(selected[0]->state().focused);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), pane) << "Tab leaves the list, whatever its rows";
}

// The colour of the middle of widget's left edge, its frame, as drawn now.
QRgb LeftEdge(QWidget* widget) { return widget->grab().toImage().pixel(0, widget->height() / 2); }

// With the keyboard focus the list's frame shows it as the search box's
// does, with rows or without.
TEST_F(WindowKeysTest, TheListsFrameShowsTheFocusAsTheSearchBoxDoes) {
  searchBox->setFocus(Qt::TabFocusReason);
  const QRgb focusedBox = LeftEdge(searchBox);
  const QRgb unfocused = LeftEdge(list);
  for (const char* typed : {"", "a"}) {
    Type(typed);
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(LeftEdge(list), focusedBox) << typed;
    EXPECT_NE(LeftEdge(list), unfocused) << typed;
    searchBox->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(LeftEdge(list), unfocused) << typed;
  }
}

TEST_F(WindowKeysTest, SearchBoxKeysMoveThroughTheHitsAndKeepTheFocus) {
  Type("a");  // records 1 to 6
  ASSERT_EQ(list->model()->rowCount(), 6);
  Press(searchBox, Qt::Key_Return);
  EXPECT_EQ(window->SelectedIndex(), 0);
  EXPECT_EQ(ShownIdiom(), FromGbk(IdiomOf(1)));
  // Each key starts from the row the one before it left, with rows counted from 0. From row 1
  // PageDown lands on 5, the last of six hits, and PageUp goes back to 0.
  const struct {
    Qt::Key key;
    int32_t selected;
  } kKeys[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_PageDown, 5}, {Qt::Key_PageUp, 0}};
  for (const auto& k : kKeys) {
    Press(searchBox, k.key);
    EXPECT_EQ(window->SelectedIndex(), k.selected) << k.key;
    // The hits are records 1 to 6 in order, so row n shows record n + 1.
    EXPECT_EQ(ShownIdiom(), FromGbk(IdiomOf(k.selected + 1))) << k.key;
    EXPECT_EQ(QApplication::focusWidget(), searchBox);
    EXPECT_EQ(searchBox->text(), "a");
  }
}

TEST_F(WindowKeysTest, EscapeEmptiesTheBoxAndThenDoesNothing) {
  Type("ab");
  Press(searchBox, Qt::Key_Down);
  // Esc clears the box and the list, but the entry being read has to stay.
  const QString entry = pane->toPlainText();
  Press(searchBox, Qt::Key_Escape);
  EXPECT_EQ(searchBox->text(), "");
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_EQ(pane->toPlainText(), entry);
  // The box is empty now, so this Esc has nothing to clear; it must neither hide the window nor
  // move the focus.
  Press(searchBox, Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), searchBox);
}

TEST_F(WindowKeysTest, CtrlCInTheListCopiesTheSelectedIdiom) {
  Type("ab");
  // The first Down takes row 0 and the second row 1, so the copied text has to come from the
  // second hit.
  Press(searchBox, Qt::Key_Down);
  Press(searchBox, Qt::Key_Down);
  // Text left on the clipboard could otherwise make the check pass without a copy.
  QGuiApplication::clipboard()->clear();
  list->setFocus();
  Press(list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), FromGbk(IdiomOf(window->ItemData(1))));
}

// The size of font in its own unit (pixels or points).
double Size(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

TEST_F(WindowKeysTest, TextSizeFollowsKeysAndTheWheelAndIsKept) {
  const double normal = Size(list->font());
  ASSERT_GT(normal, 0);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int32_t zoom;
  } kKeys[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 110},  {Qt::Key_Equal, Qt::ControlModifier, 125},
      {Qt::Key_Minus, Qt::ControlModifier, 110}, {Qt::Key_0, Qt::ControlModifier, 100},
  };
  for (const auto& k : kKeys) {
    Press(searchBox, k.key, k.modifiers);
    EXPECT_EQ(window->TextZoom(), k.zoom) << k.key;
    EXPECT_NEAR(Size(list->font()), normal * k.zoom / 100, 1) << k.key;
    EXPECT_EQ(Size(pane->font()), Size(list->font())) << k.key;
    EXPECT_EQ(Size(searchBox->font()), Size(list->font())) << "the whole window zooms";
    EXPECT_EQ(LoadTextZoom(), k.zoom);
  }
  for (int notch = 0; notch < 5; ++notch) {
    QWheelEvent wheel(QPointF(5, 5), pane->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &wheel);
  }
  HandleEvents();
  EXPECT_EQ(window->TextZoom(), 200);
  EXPECT_NEAR(Size(pane->font()), normal * 2, 1);
  // The next window opens at the zoom kept.
  window.reset();
  SetUp();
  EXPECT_EQ(window->TextZoom(), 200);
  SaveTextZoom(100);
}

TEST_F(WindowKeysTest, AnEmptyListSaysSoInGreyAndALongItemCanBeReadWhole) {
  auto* results = static_cast<ResultList*>(Control(kResultList));
  EXPECT_EQ(results->EmptyHint(), "") << "no hint before a search";
  Type("zz");
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_EQ(results->EmptyHint(), QString::fromUtf8("没有找到"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Description), QString::fromUtf8("没有找到"));
  // An empty list alone shows no hint; it takes a search that found nothing.
  Press(searchBox, Qt::Key_Escape);
  EXPECT_EQ(results->EmptyHint(), "");

  const std::string longIdiom = dictionary_testing::Gbk("各人自扫门前雪，莫管他人瓦上霜，只许州官放火，不许百姓点灯");
  // Fills the list directly, without a search. The short item goes last so that a width measured
  // from it alone fails the check below.
  window->RemoveAllItems();
  window->AppendItem(longIdiom);
  window->AppendItem(dictionary_testing::Gbk("画蛇添足"));
  window->PublishItems();
  // Painting and event handling bring the layout and the scroll bar's range up to date before they
  // are read.
  list->viewport()->repaint();
  QApplication::processEvents();
  QScrollBar* sideways = list->horizontalScrollBar();
  EXPECT_TRUE(sideways->isVisible());
  EXPECT_GT(sideways->maximum(), 0);
  EXPECT_GE(list->visualRect(list->model()->index(0, 0)).width(),
            list->fontMetrics().horizontalAdvance(FromGbk(longIdiom)))
      << "the items are no wider than the last, short one, which Qt measures for all";
}

}  // namespace
