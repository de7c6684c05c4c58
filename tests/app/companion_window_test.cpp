// SPDX-License-Identifier: Apache-2.0
// The learner's companion in the Qt window: Ctrl+D and Ctrl+B from any
// control, the right-click menus on the result list and the entry pane, and
// the lists window with its tabs, rows, Delete, buttons and Esc, driven with
// QTest through the dictionary's handlers and the companion.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "app/companion.hpp"
#include "app/entry.hpp"
#include "app/qt/gbk_text.hpp"
#include "app/qt/lists_window.hpp"
#include "tests/app/window_fixture.hpp"
#include "tests/temp_files.hpp"
#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::Gbk;
using dictionary_testing::IdiomOf;

class CompanionWindowTest : public dictionary_testing::WindowTest {
 protected:
  // Handles every queued event as the program's loop does, waiting for the
  // kListsDone that brings each outcome of the lists' thread still pending.
  void HandleAll() {
    while (window->HasEvent() || companion.ListsPending()) {
      const Event event = window->WaitEvent();
      HandleEvent(*window, event);
      companion.Handle(*window, *window, event);
    }
    window->PublishItems();
  }

  // Types text into the search box and selects item row of the list.
  void SearchAndSelect(const char* text, int row) {
    QTest::keyClicks(Control(kSearchBox), text);
    HandleAll();
    auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    HandleAll();
  }

  // The texts of menu's commands, "(off)" after each disabled one.
  static QStringList Commands(QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts.push_back(action->text() + (action->isEnabled() ? "" : "(off)"));
    }
    return texts;
  }

  // Right-clicks at point of widget, handles the events; while the menu is
  // up, records its commands and picks the one named pick ("" for none).
  QStringList RightClick(QWidget* widget, QPoint point, const QString& pick) {
    QStringList seen;
    QTimer::singleShot(50, window.get(), [this, &seen, pick] {
      QMenu* menu = window->ShownMenu();
      if (menu == nullptr) return;
      seen = Commands(menu);
      for (QAction* action : menu->actions()) {
        if (action->text() == pick) menu->setActiveAction(action);
      }
      if (pick.isEmpty()) menu->close();
      else QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(widget, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &event);
    HandleAll();
    return seen;
  }

  testing_support::TempDir dir;
  Companion companion{dir.path().string(), 0, [this] { window->PostListsDone(); }};
};

// Whether a process other than this one holds the lock on file.
bool LockedElsewhere(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

TEST_F(CompanionWindowTest, CtrlDAndCtrlBWorkFromEveryControl) {
  for (const int32_t control : {kSearchBox, kResultList, kEntryPane, kExitButton}) {
    Control(control)->setFocus();
    QTest::keyClick(Control(control), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Control(control), Qt::Key_B, Qt::ControlModifier);
    std::vector<Event> events = TakeEvents();
    std::erase_if(events, [](const Event& e) { return e.kind == kControlEvent; });
    EXPECT_EQ(events, (std::vector<Event>{CompanionEvent(kToggleFavourite), CompanionEvent(kOpenLists)})) << control;
  }
}

TEST_F(CompanionWindowTest, CtrlDAddsTheIdiomShownAndTheListsWindowShowsIt) {
  SearchAndSelect("ab", 1);  // 安步当车
  QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(Control(kResultList), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  EXPECT_TRUE(lists->isVisible());
  EXPECT_FALSE(lists->isModal());
  EXPECT_EQ(lists->windowTitle(), QString::fromUtf8("生词本"));
  EXPECT_EQ(lists->Tabs()->tabText(0), QString::fromUtf8("生词本"));
  EXPECT_EQ(lists->Tabs()->tabText(1), QString::fromUtf8("历史"));
  EXPECT_EQ(lists->ExportButton()->text(), QString::fromUtf8("导出到 Anki…"));
  EXPECT_EQ(lists->ClearButton()->text(), QString::fromUtf8("清空历史"));
  ASSERT_EQ(lists->List(kFavouritesTab)->count(), 1);
  EXPECT_EQ(lists->List(kFavouritesTab)->item(0)->text(), QString::fromUtf8("安步当车  ān bù dàng chē"));
  EXPECT_EQ(lists->List(kHistoryTab)->count(), 1);

  // A click on a row shows its entry in the main window.
  static_cast<QPlainTextEdit*>(Control(kEntryPane))->setPlainText("x");
  QListWidget* favourites = lists->List(kFavouritesTab);
  QTest::mouseClick(favourites->viewport(), Qt::LeftButton, {}, favourites->visualItemRect(favourites->item(0)).center());
  HandleAll();
  DbSelectRecord(4);
  EXPECT_EQ(static_cast<QPlainTextEdit*>(Control(kEntryPane))->toPlainText(), FromGbk(EntryText()));

  // Delete takes it off; Esc closes the window.
  QTest::keyClick(favourites, Qt::Key_Delete);
  HandleAll();
  EXPECT_EQ(favourites->count(), 0);
  QTest::keyClick(favourites, Qt::Key_Escape);
  EXPECT_FALSE(lists->isVisible());
}

// What a screen reader reaches in the lists window has a name: each list
// is named after its tab. As on Windows, the window has a fixed size and can
// be minimised but not maximised.
TEST_F(CompanionWindowTest, TheListsWindowNamesItsControlsAndHasNoMaximiseButton) {
  QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(lists->List(kFavouritesTab))->text(QAccessible::Name),
            QString::fromUtf8("生词本"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(lists->List(kHistoryTab))->text(QAccessible::Name),
            QString::fromUtf8("历史"));
  const std::function<void(QAccessibleInterface*)> everyNamed = [&](QAccessibleInterface* node) {
    const QAccessible::Role role = node->role();
    const bool needsNoName = role == QAccessible::Pane || role == QAccessible::LayeredPane ||
                             role == QAccessible::ScrollBar || role == QAccessible::Grouping ||
                             role == QAccessible::Client;
    EXPECT_TRUE(needsNoName || !node->text(QAccessible::Name).isEmpty())
        << "a control of role " << role << " has no name";
    for (int i = 0; i < node->childCount(); ++i) {
      if (QAccessibleInterface* child = node->child(i)) everyNamed(child);
    }
  };
  everyNamed(QAccessible::queryAccessibleInterface(lists));
  EXPECT_EQ(lists->minimumSize(), lists->maximumSize());
  EXPECT_FALSE(lists->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(lists->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(lists->windowFlags() & Qt::WindowCloseButtonHint);
}

// Another program (flock) holds the favourites' lock: Ctrl+D and Ctrl+B
// are handled while it still holds it, the lists window opens at once, and
// the rows come when the lock is free.
TEST_F(CompanionWindowTest, CtrlDAndCtrlBReturnAtOnceWhileAnotherProgramHoldsTheLock) {
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  userstore::IdiomStore other(file, 0);
  ASSERT_TRUE(other.Add(IdiomOf(2), 1));
  SearchAndSelect("ab", 1);  // 安步当车
  QProcess holder;
  holder.start("flock", {QString::fromStdString(file), "sh", "-c", "echo held; timeout 20 cat"});
  if (!holder.waitForStarted()) GTEST_SKIP() << "no flock program here";
  ASSERT_TRUE(holder.waitForReadyRead(10000) && holder.readAll().startsWith("held"));

  QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(Control(kResultList), Qt::Key_B, Qt::ControlModifier);
  while (window->HasEvent()) {
    const Event event = window->WaitEvent();
    HandleEvent(*window, event);
    companion.Handle(*window, *window, event);
  }
  EXPECT_TRUE(LockedElsewhere(file)) << "the window waited until the other program let the lock go";
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  EXPECT_TRUE(lists->isVisible());
  EXPECT_TRUE(companion.ListsPending());

  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  HandleAll();
  QListWidget* favourites = lists->List(kFavouritesTab);
  ASSERT_EQ(favourites->count(), 2);
  EXPECT_TRUE(favourites->item(0)->text().startsWith(QString::fromUtf8("爱不释手")));
  EXPECT_TRUE(favourites->item(1)->text().startsWith(QString::fromUtf8("安步当车")));
  EXPECT_EQ(lists->List(kHistoryTab)->count(), 1);
}

TEST_F(CompanionWindowTest, HistoryTabAndClearHistory) {
  SearchAndSelect("ab", 0);
  SearchAndSelect("", 2);  // the same search, another row: "ab" is still typed
  QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  lists->Tabs()->setCurrentIndex(1);
  HandleAll();
  QListWidget* history = lists->List(kHistoryTab);
  ASSERT_EQ(history->count(), 2);
  EXPECT_TRUE(history->item(0)->text().startsWith(QString::fromUtf8("按部就班")));
  EXPECT_TRUE(history->item(1)->text().startsWith(QString::fromUtf8("爱不释手")));
  QTest::mouseClick(lists->ClearButton(), Qt::LeftButton);
  HandleAll();
  EXPECT_EQ(history->count(), 0);
}

TEST_F(CompanionWindowTest, ResultListMenuOffersTheCommandsForTheItemClicked) {
  QTest::keyClicks(Control(kSearchBox), "ab");
  HandleAll();
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
  const QStringList commands = RightClick(list->viewport(), second, QString::fromUtf8("加入生词本"));
  EXPECT_EQ(commands.join("|"), QString::fromUtf8("加入生词本|复制成语|复制词条|打开生词本…"));
  EXPECT_EQ(window->SelectedIndex(), 1);
  // Added: the menu now offers to take it out, and copies the idiom.
  const QStringList again = RightClick(list->viewport(), second, QString::fromUtf8("复制成语"));
  EXPECT_EQ(again.value(0), QString::fromUtf8("移出生词本"));
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("安步当车"));
}

TEST_F(CompanionWindowTest, EntryPaneMenuKeepsItsEditingCommandsBesideOurs) {
  QWidget* pane = static_cast<QPlainTextEdit*>(Control(kEntryPane))->viewport();
  const QStringList empty = RightClick(pane, QPoint(20, 20), "");
  EXPECT_TRUE(empty.join("|").contains(QString::fromUtf8("复制词条(off)"))) << empty.join("|").toStdString();
  SearchAndSelect("ab", 0);
  const QStringList commands = RightClick(pane, QPoint(20, 20), QString::fromUtf8("复制词条"));
  EXPECT_TRUE(commands.join("|").contains(QString::fromUtf8("全选"))) << commands.join("|").toStdString();
  EXPECT_TRUE(commands.join("|").endsWith(QString::fromUtf8("|加入生词本|复制成语|复制词条|打开生词本…")))
      << commands.join("|").toStdString();
  DbSelectRecord(2);
  EXPECT_EQ(QApplication::clipboard()->text(), FromGbk(EntryText()));
}

}  // namespace
