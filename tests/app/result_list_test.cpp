// SPDX-License-Identifier: Apache-2.0
// The result list: batched items, and its mouse events (release after a
// press on an item, double click, drag) next to selection changes.
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScrollBar>

#include "gbk_text.hpp"
#include "result_list.hpp"
#include "result_model.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::WindowTest;

// Appending and showing are two steps: Count() grows with each Append, while rowCount() and
// index() know only the rows of the last Publish. Publish returns whether it had anything new to
// show.
TEST(ResultModelTest, AppendedItemsAppearAtPublish) {
  ResultModel model;
  model.Append("a");
  model.Append("b");
  // Data can be set on an item before it is published, and it is still there afterwards.
  model.SetData(1, 7);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.Count(), 2);
  EXPECT_FALSE(model.index(0, 0).isValid());
  EXPECT_TRUE(model.Publish());
  EXPECT_FALSE(model.Publish()) << "nothing new to show";
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(1, 0).data().toString(), "b");
  // With two rows in one column, only (0,0) and (1,0) are valid; these pairs step just past each
  // edge: one row too far, a negative row, a second column.
  for (const auto& [row, column] : {std::pair{2, 0}, {-1, 0}, {0, 1}}) {
    EXPECT_FALSE(model.index(row, column).isValid()) << row << "," << column;
  }
  // The list is flat, so no row has children, even when the row and column asked for would be
  // valid at the top.
  EXPECT_FALSE(model.index(0, 0, model.index(1, 0)).isValid());
  EXPECT_EQ(model.Data(1), 7);
  // An item whose data was never set reads 0, and a row outside the list reads -1, so the two
  // cases can be told apart.
  EXPECT_EQ(model.Data(0), 0);
  EXPECT_EQ(model.Data(2), -1);
  EXPECT_EQ(model.Data(-1), -1);
  model.RemoveAll();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.Count(), 0);
}

TEST(ResultModelTest, ItemsKeepTheirBytesAndShowTheirText) {
  ResultModel model;
  const std::string kItems[] = {"", "\xD2\xBB\xB8\xF6", "ab", "\xCC\xEC\xCF\xC2\xA1"};  // "", 一个, ab, 天下 and a cut character
  for (const std::string& text : kItems) model.Append(text);
  model.Publish();
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(model.index(row, 0).data().toString(), FromGbk(kItems[row])) << row;
    // Views ask for several roles per item; a role other than the text must come back invalid and
    // not as the item's text.
    EXPECT_FALSE(model.index(row, 0).data(Qt::DecorationRole).isValid());
  }
  // The loop above compares with FromGbk's own result, so one row is also held against a literal
  // that doesn't pass through it.
  EXPECT_EQ(model.index(1, 0).data().toString(), QString::fromUtf8("一个"));
}

// Counts the texts that views ask of it.
class CountingModel : public ResultModel {
 public:
  QVariant data(const QModelIndex& index, int role) const override {
    // A view also asks for fonts, colours and the like, so only requests for the display text
    // count. The counter is mutable because data() is const.
    if (role == Qt::DisplayRole) ++asked;
    return ResultModel::data(index, role);
  }
  mutable int asked = 0;
};

TEST(ResultModelTest, AFullListConvertsOnlyTheRowsShown) {
  CountingModel model;
  ResultList list(nullptr);
  list.setModel(&model);
  list.resize(200, 300);
  list.show();
  for (int i = 0; i < 30000; ++i) model.Append("\xD2\xBB");  // 一
  model.Publish();
  // repaint() draws at once, without an event loop, so the texts it asks for are counted before
  // the checks below.
  list.viewport()->repaint();
  list.scrollToBottom();
  list.setCurrentIndex(model.index(29999, 0));
  list.viewport()->repaint();
  EXPECT_EQ(list.SelectedRow(), 29999);
  EXPECT_GT(model.asked, 0);
  // At 15 pixels a row, say, 300 pixels show about 20 rows, so two repaints and a scroll stay far
  // below 500. Measuring or converting all 30000 rows would go well past it.
  EXPECT_LT(model.asked, 500);
}

class ResultListTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->setFocus();
    for (const char* idiom : {"a", "b", "c"}) window->AppendItem(idiom);
    window->PublishItems();
    list = static_cast<QAbstractItemView*>(Control(kResultList));
    item = list->visualRect(list->model()->index(0, 0)).center();
    // Drops the events from the set-up, so that each test sees only those it causes.
    TakeEvents();
  }

  // Delivers the event straight to the viewport, where an item view takes its mouse input, and
  // returns once it is handled. `held` is the state after the event: the left button for a press,
  // none for its release. A move names no button of its own.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
  }

  // Takes all waiting events and keeps the list's types in order. Since this empties the queue, a
  // bare call serves to discard what came before the step under test.
  std::vector<int32_t> Types() {
    std::vector<int32_t> types;
    for (const Event& event : TakeEvents()) {
      if (event.control == kResultList) types.push_back(event.type);
    }
    return types;
  }

  QAbstractItemView* list = nullptr;
  QPoint item;
};

TEST_F(ResultListTest, ClickSelectsAndReleaseReports) {
  Send(QEvent::MouseButtonPress, item, Qt::LeftButton);
  EXPECT_EQ(Types(), (std::vector<int32_t>{kClicked}));  // the selection changed
  // The selection stays as it is here, so this second kClicked comes from the release itself.
  Send(QEvent::MouseButtonRelease, item, Qt::NoButton);
  EXPECT_EQ(Types(), (std::vector<int32_t>{kClicked}));
  EXPECT_EQ(window->SelectedIndex(), 0);
}

TEST_F(ResultListTest, DoubleClickOnAnItemReportsTwo) {
  Send(QEvent::MouseButtonPress, item, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, item, Qt::NoButton);
  Types();
  // Qt sends the second press of a double click as MouseButtonDblClick in place of a press. The
  // row is already selected, so no selection change adds a kClicked before the kDoubleClicked.
  Send(QEvent::MouseButtonDblClick, item, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, item, Qt::NoButton);
  EXPECT_EQ(Types(), (std::vector<int32_t>{kDoubleClicked, kClicked}));
}

TEST_F(ResultListTest, DragFromAnItemReportsOnce) {
  Send(QEvent::MouseButtonPress, item, Qt::LeftButton);
  Types();
  // One pixel past the platform's drag threshold, so the first move already starts the drag; the
  // second, 3 pixels further, must not report another.
  const QPoint away = item + QPoint(QApplication::startDragDistance() + 1, 0);
  Send(QEvent::MouseMove, away, Qt::LeftButton);
  Send(QEvent::MouseMove, away + QPoint(3, 0), Qt::LeftButton);
  EXPECT_EQ(Types(), (std::vector<int32_t>{kDragStarted}));
}

TEST_F(WindowTest, ANewListShowsFromItsFirstItem) {
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const auto fill = [this](const char* text) {
    window->RemoveAllItems();
    for (int i = 0; i < 300; ++i) window->AppendItem(text);
    window->PublishItems();
  };
  const char* longItem = "a long item that the list scrolls sideways to read whole";
  fill(longItem);
  list->scrollToBottom();
  list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  // Both positions must really have moved, or the zeros checked at the end would prove nothing.
  ASSERT_GT(list->indexAt(QPoint(0, 0)).row(), 0);
  ASSERT_GT(list->horizontalScrollBar()->value(), 0);
  // The same items again give the same scroll ranges, so the old position would still fit; only a
  // deliberate reset brings it back to the start.
  fill(longItem);
  EXPECT_EQ(list->indexAt(QPoint(0, 0)).row(), 0);
  EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
}

// Counts the paints of a widget.
class Paints : public QObject {
 public:
  explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint ? 1 : 0;
    // Returning false lets the widget go on to handle the event, so counting doesn't stop the
    // painting.
    return false;
  }
};

// A list of a page or more is painted once, whether or not a row in view
// makes it scroll sideways; a short list with a long row may take a second
// layout for it.
TEST_F(WindowTest, ALongListIsPaintedOnceWhetherOrNotItScrollsSideways) {
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const char* longItem = "a long item that the list scrolls sideways to read whole";
  struct Case {
    int rows;
    bool longFirst;
  };
  for (const Case& c : {Case{300, true}, Case{300, false}, Case{2, true}, Case{2, false}}) {
    window->RemoveAllItems();
    window->PublishItems();
    // Lets the paint of the emptied list happen before counting begins.
    QApplication::processEvents();
    Paints paints(list->viewport());
    for (int i = 0; i < c.rows; ++i) window->AppendItem(i == 0 && c.longFirst ? longItem : "b");
    window->PublishItems();
    // Runs until a round brings no new paint, since a layout may ask for another. Starting from -1
    // forces the first round: with one paint the count goes 0, 1, 1 and the loop ends.
    for (int before = -1; before != paints.count;) {
      before = paints.count;
      QApplication::processEvents();
    }
    // Leaves out only two rows with a long first one, the case allowed a second layout.
    if (c.rows > 2 || !c.longFirst) {
      EXPECT_EQ(paints.count, 1) << c.rows << " rows";
    }
    EXPECT_EQ(list->horizontalScrollBar()->isVisible(), c.longFirst) << c.rows << " rows";
    EXPECT_EQ(list->verticalScrollBar()->isVisible(), c.rows > 2) << c.rows << " rows";
  }
  // A search that finds nothing again empties the list again: one paint.
  window->RemoveAllItems();
  window->PublishItems();
  QApplication::processEvents();
  Paints paints(list->viewport());
  window->RemoveAllItems();
  window->PublishItems();
  for (int before = -1; before != paints.count;) {
    before = paints.count;
    QApplication::processEvents();
  }
  EXPECT_EQ(paints.count, 1) << "an empty list emptied again";
  // The widening before the layout counts on a row being at least a line
  // of the font high, Chinese rows too.
  window->RemoveAllItems();
  window->AppendItem(dictionary_testing::Gbk("画蛇添足"));
  window->PublishItems();
  EXPECT_GE(list->sizeHintForRow(0), list->fontMetrics().height());
}

// The list measures the rows it shows: a long row further down widens it
// once it is scrolled into view, and a new list starts narrow again.
TEST_F(WindowTest, ALongRowWidensTheListWhenScrolledIntoView) {
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const char* longItem = "a long item that the list scrolls sideways to read whole";
  window->RemoveAllItems();
  // Row 250 lies far below the first page, so the first layout has no reason to measure it.
  for (int i = 0; i < 300; ++i) window->AppendItem(i == 250 ? longItem : "b");
  window->PublishItems();
  QApplication::processEvents();
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  list->scrollTo(list->model()->index(250, 0));
  QApplication::processEvents();
  EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
  EXPECT_GE(list->visualRect(list->model()->index(250, 0)).width(), list->fontMetrics().horizontalAdvance(longItem));
  window->RemoveAllItems();
  for (int i = 0; i < 300; ++i) window->AppendItem("b");
  window->PublishItems();
  QApplication::processEvents();
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  // Back to exactly the viewport's width: nothing of the long row's width is carried over to the
  // new list.
  EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
}

TEST_F(ResultListTest, PressBelowTheItemsReportsNoRelease) {
  // Two pixels above the viewport's bottom edge, which three short rows don't reach.
  const QPoint empty(item.x(), list->viewport()->height() - 2);
  Send(QEvent::MouseButtonPress, empty, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, empty, Qt::NoButton);
  // Nothing is selected by the press, and a release counts only after a press on an item, so
  // neither event reports.
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(window->SelectedIndex(), -1);
}

}  // namespace
