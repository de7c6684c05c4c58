// SPDX-License-Identifier: Apache-2.0
// What a screen reader gets from the Qt window beyond the controls' names:
// the search box's focus reported before its caret and its text read as
// one run, each hit named with its pinyin, F6 to the entry pane and back,
// and the short notes (搜索框已清空, 没有找到) as notifications that go at
// the next key or after a moment. The real screen reader's side is
// orca_test.sh.
#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

#include "action_note.hpp"
#include "window_fixture.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::WindowControlsTest;

class ScreenReaderTest : public WindowControlsTest {
 protected:
  // The note shown now, "" for none.
  QString NoteShown() const {
    return window->Note() != nullptr && window->Note()->isVisible() ? window->Note()->text() : QString();
  }
};

// Qt reports the focus to a screen reader only while one listens: the order
// of the search box's focus and caret is orca_test.sh's to check.
TEST_F(ScreenReaderTest, TheSearchBoxTakesTheFocusAsBeforeAndReadsItsTextAsOneRun) {
  searchBox->setText("hstz");
  pane->setFocus();
  Press(pane, Qt::Key_Tab);  // to the exit button
  Press(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), searchBox);
  EXPECT_EQ(searchBox->selectedText(), "hstz") << "a Tab selects the text, once its focus is reported";
  EXPECT_EQ(searchBox->cursorPosition(), 4);

  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(searchBox)->textInterface();
  ASSERT_NE(text, nullptr);
  int start = -1, end = -1;
  text->attributes(2, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4));
  EXPECT_EQ(text->text(0, text->characterCount()), "hstz");
  EXPECT_EQ(text->cursorPosition(), 4);
}

TEST_F(ScreenReaderTest, AHitIsNamedWithItsPinyinAndShowsItsIdiom) {
  Type("absx");
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString::fromUtf8("爱不释手"));
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* row = table->cellAt(0, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(QAccessible::Name), QString::fromUtf8("爱不释手 ài bù shì shǒu"));
}

TEST_F(ScreenReaderTest, F6GoesToTheEntryPaneAtItsStartAndBackToWhereItCameFrom) {
  Type("a");
  Press(searchBox, Qt::Key_Down);
  pane->moveCursor(QTextCursor::End);
  const struct {
    QWidget* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::Key back;
  } kCases[] = {
      {searchBox, Qt::Key_F6, Qt::NoModifier, Qt::Key_F6},
      {searchBox, Qt::Key_F6, Qt::ShiftModifier, Qt::Key_Escape},
      {list, Qt::Key_F6, Qt::NoModifier, Qt::Key_Escape},
      {list, Qt::Key_F6, Qt::ShiftModifier, Qt::Key_F6},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(testing::Message() << (test.from == list ? "list " : "box ") << test.modifiers << " " << test.back);
    test.from->setFocus();
    QApplication::processEvents();
    const QString text = searchBox->text();
    Press(test.from, test.key, test.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), pane);
    EXPECT_EQ(pane->textCursor().position(), 0);
    Press(pane, test.back, test.back == Qt::Key_F6 ? test.modifiers : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), test.from);
    EXPECT_EQ(searchBox->text(), text);
    EXPECT_EQ(searchBox->selectedText(), "") << "back in the box, the next key types on";
  }
  // From the pane reached by Tab, Esc goes to the search box.
  pane->setFocus(Qt::TabFocusReason);
  Press(pane, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), searchBox);
}

TEST_F(ScreenReaderTest, EscAndASearchThatFindsNothingLeaveANoteThatTheNextKeyTakesAway) {
  Type("a");
  Press(searchBox, Qt::Key_Escape);
  EXPECT_EQ(NoteShown(), QString::fromUtf8("搜索框已清空"));
  QAccessibleInterface* note = QAccessible::queryAccessibleInterface(window->Note());
  EXPECT_EQ(note->role(), QAccessible::Notification);
  EXPECT_EQ(note->text(QAccessible::Name), QString::fromUtf8("搜索框已清空"));
  EXPECT_TRUE(Control(kEntryPane)->geometry().contains(window->Note()->geometry())) << "by the entry pane";
  EXPECT_EQ(QApplication::focusWidget(), searchBox);

  Type("a");  // the key takes the note away; a search with hits leaves none
  EXPECT_EQ(NoteShown(), "");
  Type("q");
  EXPECT_EQ(NoteShown(), QString::fromUtf8("没有找到"));
  Type("q");  // still nothing found: said once, not at every key
  EXPECT_EQ(NoteShown(), "");
  Press(searchBox, Qt::Key_Backspace);
  Press(searchBox, Qt::Key_Backspace);
  ASSERT_EQ(searchBox->text(), "a");
  Type("q");
  EXPECT_EQ(NoteShown(), QString::fromUtf8("没有找到"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return NoteShown().isEmpty(); }, 2 * kNoteMilliseconds))
      << "the note goes by itself";
}

}  // namespace
