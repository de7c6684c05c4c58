// SPDX-License-Identifier: Apache-2.0
// The learner's companion in the Qt window: Ctrl+D, Ctrl+B and Ctrl+J from
// any control, the right-click menus on the result list and the entry pane,
// the idiom chain (成语接龙) from either, and
// the lists window with its tabs, rows, Delete, buttons and Esc, driven with
// QTest through the dictionary's handlers and the companion.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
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

#include "action_note.hpp"
#include "app/companion.hpp"
#include "app/entry.hpp"
#include "gbk_text.hpp"
#include "lists_window.hpp"
#include "temp_files.hpp"
#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"
#include "window_fixture.hpp"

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

TEST_F(CompanionWindowTest, CtrlDCtrlBAndCtrlJWorkFromEveryControl) {
  for (const int32_t control : {kSearchBox, kResultList, kEntryPane, kExitButton}) {
    Control(control)->setFocus();
    QTest::keyClick(Control(control), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Control(control), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(Control(control), Qt::Key_J, Qt::ControlModifier);
    std::vector<Event> events = TakeEvents();
    std::erase_if(events, [](const Event& e) { return e.kind == kControlEvent; });
    EXPECT_EQ(events, (std::vector<Event>{CompanionEvent(kToggleFavourite), CompanionEvent(kOpenLists),
                                          CompanionEvent(kFollowChain)}))
        << control;
  }
}

// In the lists window Ctrl+D, Ctrl+B and Ctrl+J do what they do in the main
// window; the text size is the main window's.
TEST_F(CompanionWindowTest, TheListsWindowTakesTheCompanionsKeysButNotTheTextSizes) {
  QTest::keyClick(Control(kSearchBox), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(lists));
  QWidget* list = lists->List(kFavouritesTab);
  list->setFocus();
  for (const Qt::Key key : {Qt::Key_D, Qt::Key_B, Qt::Key_J, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0}) {
    QTest::keyClick(list, key, Qt::ControlModifier);
  }
  std::vector<Event> events = TakeEvents();
  std::erase_if(events, [](const Event& e) { return e.kind == kListRowChosen || e.kind == kListTabChanged; });
  EXPECT_EQ(events, (std::vector<Event>{CompanionEvent(kToggleFavourite), CompanionEvent(kOpenLists),
                                        CompanionEvent(kFollowChain)}));
}

// 手到擒来 follows 爱不释手: the chain writes 手* into the search box of the
// meaning search and lists it, from the list's menu, the pane's and Ctrl+J.
TEST_F(CompanionWindowTest, TheChainListsTheIdiomsAfterTheOneShown) {
  DbAppendRecord();
  DbSetField(idiom_fields::kIdiom, Gbk("手到擒来"));
  DbSetField(idiom_fields::kInitials, "sdql");
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  auto* box = static_cast<QLineEdit*>(Control(kSearchBox));
  const auto expectChain = [&] {
    EXPECT_EQ(box->text(), QString::fromUtf8("手*"));
    EXPECT_TRUE(static_cast<QAbstractButton*>(Control(kMeaningOption))->isChecked());
    ASSERT_EQ(window->ItemCount(), 1);
    EXPECT_EQ(window->ItemData(0), 7);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString::fromUtf8("手到擒来"));
  };
  const QStringList nothing = RightClick(list->viewport(), QPoint(5, 5), "");
  EXPECT_TRUE(nothing.contains(QString::fromUtf8("成语接龙(off)"))) << nothing.join("|").toStdString();

  SearchAndSelect("ab", 0);  // 爱不释手
  const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
  RightClick(list->viewport(), first, QString::fromUtf8("成语接龙"));
  expectChain();

  static_cast<QAbstractButton*>(Control(kInitialsOption))->click();
  SearchAndSelect("ab", 0);
  RightClick(static_cast<QPlainTextEdit*>(Control(kEntryPane))->viewport(), QPoint(20, 20),
             QString::fromUtf8("成语接龙"));
  expectChain();

  static_cast<QAbstractButton*>(Control(kInitialsOption))->click();
  SearchAndSelect("ab", 0);
  QTest::keyClick(Control(kSearchBox), Qt::Key_J, Qt::ControlModifier);
  HandleAll();
  expectChain();
}

// The entry pane's menu is the one the Win32 window draws too: the six
// editing commands, on as the pane allows, then the companion's; its
// commands and their keys act on the pane.
TEST_F(CompanionWindowTest, TheEntryPanesMenuHoldsItsEditingCommandsThenTheCompanions) {
  SearchAndSelect("ab", 0);
  auto* pane = static_cast<QPlainTextEdit*>(Control(kEntryPane));
  QGuiApplication::clipboard()->setText("x");
  const QStringList seen = RightClick(pane->viewport(), QPoint(20, 20), "");
  const QStringList expected = {
      QString::fromUtf8("撤消(&U)(off)"), QString::fromUtf8("剪切(&T)(off)"), QString::fromUtf8("复制(&C)(off)"),
      QString::fromUtf8("粘贴(&P)"),      QString::fromUtf8("删除(&D)(off)"), QString::fromUtf8("全选(&A)"),
      QString::fromUtf8("加入生词本"),    QString::fromUtf8("复制成语"),      QString::fromUtf8("复制词条"),
      QString::fromUtf8("成语接龙"),      QString::fromUtf8("打开生词本…"),
  };
  EXPECT_EQ(seen, expected) << seen.join("|").toStdString();

  RightClick(pane->viewport(), QPoint(20, 20), QString::fromUtf8("全选(&A)"));
  EXPECT_EQ(pane->textCursor().selectedText().size(), pane->toPlainText().size());
  const QStringList selected = RightClick(pane->viewport(), QPoint(20, 20), QString::fromUtf8("复制(&C)"));
  EXPECT_TRUE(selected.contains(QString::fromUtf8("剪切(&T)"))) << selected.join("|").toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), pane->toPlainText());

  pane->moveCursor(QTextCursor::End);
  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(pane->textCursor().selectedText().size(), pane->toPlainText().size());
  QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(pane->toPlainText().isEmpty());
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(pane->toPlainText().isEmpty());
  QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
  RightClick(pane->viewport(), QPoint(20, 20), QString::fromUtf8("删除(&D)"));
  EXPECT_TRUE(pane->toPlainText().isEmpty());
  EXPECT_FALSE(pane->textCursor().hasSelection());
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

// Ctrl+D says which way it went in a short note by the entry pane, which
// a screen reader says too and the next key takes away; while the shown
// idiom is in the 生词本, the entry pane's description says so.
TEST_F(CompanionWindowTest, CtrlDLeavesANoteAndTheEntryPaneSaysTheIdiomIsAFavourite) {
  SearchAndSelect("ab", 1);
  QWidget* pane = Control(kEntryPane);
  const auto description = [pane] { return QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Description); };
  const auto note = [this] { return window->Note() != nullptr && window->Note()->isVisible() ? window->Note()->text() : QString(); };
  EXPECT_EQ(description(), "");
  const struct {
    const char* note;
    const char* description;
  } kPresses[] = {{"已加入生词本", "已在生词本"}, {"已移出生词本", ""}, {"已加入生词本", "已在生词本"}};
  for (const auto& press : kPresses) {
    QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
    HandleAll();
    EXPECT_EQ(note(), QString::fromUtf8(press.note));
    EXPECT_EQ(description(), QString::fromUtf8(press.description)) << "after " << press.note;
  }
  EXPECT_EQ(QApplication::focusWidget(), Control(kResultList)) << "the note takes no focus";
  QTest::keyClick(Control(kResultList), Qt::Key_Up);  // to 安步当车's neighbour, no favourite
  HandleAll();
  EXPECT_EQ(note(), "");
  EXPECT_EQ(description(), "");
  QTest::keyClick(Control(kResultList), Qt::Key_Down);
  HandleAll();
  EXPECT_EQ(description(), QString::fromUtf8("已在生词本"));
}

// Entering a list of the lists window makes its first row current, which a
// screen reader says; Delete takes that row though it is not selected.
TEST_F(CompanionWindowTest, DeleteTakesTheCurrentRowOfAListEnteredByTab) {
  SearchAndSelect("ab", 1);
  QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(Control(kResultList), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  QListWidget* favourites = window->Lists()->List(kFavouritesTab);
  ASSERT_EQ(favourites->count(), 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->Lists()));
  favourites->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(QTest::qWaitFor([favourites] { return favourites->currentRow() == 0; }, 2000));
  EXPECT_TRUE(favourites->selectedItems().isEmpty());
  QTest::keyClick(favourites, Qt::Key_Delete);
  HandleAll();
  EXPECT_EQ(favourites->count(), 0);
  EXPECT_EQ(window->Note()->text(), QString::fromUtf8("已移出生词本"));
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

TEST_F(CompanionWindowTest, HistoryTabAndClearHistoryWhichAsksFirst) {
  SearchAndSelect("ab", 0);
  SearchAndSelect("", 2);  // the same search, another row: "ab" is still typed
  QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  // 清空历史 stands on the history's tab only.
  EXPECT_FALSE(lists->ClearButton()->isVisible());
  EXPECT_TRUE(lists->ExportButton()->isVisible());
  lists->Tabs()->setCurrentIndex(1);
  HandleAll();
  EXPECT_TRUE(lists->ClearButton()->isVisible());
  QListWidget* history = lists->List(kHistoryTab);
  ASSERT_EQ(history->count(), 2);
  EXPECT_TRUE(history->item(0)->text().startsWith(QString::fromUtf8("按部就班")));
  EXPECT_TRUE(history->item(1)->text().startsWith(QString::fromUtf8("爱不释手")));

  // The question comes first; 取消 keeps the history, 清空历史 empties it.
  for (const char* answer : {"取消", "清空历史"}) {
    QString question;
    QTimer::singleShot(50, window.get(), [&question, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      question = box->text();
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QString::fromUtf8(answer)) button->click();
      }
    });
    QTest::mouseClick(lists->ClearButton(), Qt::LeftButton);
    HandleAll();
    EXPECT_EQ(question, QString::fromUtf8("确定要清空全部 2 条历史吗？清空后无法恢复。")) << answer;
    EXPECT_EQ(history->count(), std::string(answer) == "取消" ? 2 : 0) << answer;
  }
  lists->Tabs()->setCurrentIndex(0);
  HandleAll();
  EXPECT_FALSE(lists->ClearButton()->isVisible());
}

// The export dialog's file type chooses the kind of card.
TEST_F(CompanionWindowTest, TheExportDialogChoosesBasicOrClozeCards) {
  SearchAndSelect("ab", 0);
  QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(Control(kResultList), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  ListsWindow* lists = window->Lists();
  ASSERT_NE(lists, nullptr);
  // The dialog suggests chengyu-anki.txt in the home folder: the test's own.
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(dir.path().string()));
  for (const char* kind : {"Basic", "Cloze"}) {
    QStringList filters;
    QString written;
    QTimer::singleShot(100, window.get(), [&filters, &written, kind] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      filters = dialog->nameFilters();
      if (std::string(kind) == "Cloze") dialog->selectNameFilter(filters.value(1));
      written = dialog->selectedFiles().value(0);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as its Save button
    });
    QTest::mouseClick(lists->ExportButton(), Qt::LeftButton);
    HandleAll();
    EXPECT_EQ(filters, (QStringList{QString::fromUtf8("Anki 问答卡 (*.txt)"), QString::fromUtf8("Anki 填空卡 (*.txt)")}));
    ASSERT_FALSE(written.isEmpty());
    const std::string file = QFile::encodeName(written).toStdString();
    EXPECT_NE(testing_support::ReadFile(file).find("#notetype:" + std::string(kind) + "\n"), std::string::npos) << kind;
    EXPECT_EQ(QFileInfo(written).absolutePath(), QString::fromStdString(dir.path().string()));
    QFile::remove(written);  // so that the next export asks no question about it
  }
  qputenv("HOME", home);
}

TEST_F(CompanionWindowTest, RowsPassedByAreNotReadButOneThatStaysShownIs) {
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  QTest::keyClicks(Control(kSearchBox), "ab");
  HandleAll();
  for (int i = 0; i < 3; ++i) QTest::keyClick(Control(kSearchBox), Qt::Key_Down);
  HandleAll();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Up);
  HandleAll();
  ASSERT_TRUE(window->ReadTimer()->isActive());
  EXPECT_EQ(window->ReadTimer()->interval(), kReadAfterMs);
  const auto historyCount = [this] {
    companion.FlushHistory();
    userstore::IdiomStore store(userstore::InFolder(dir.path().string(), kHistoryFile), kHistoryCapacity);
    return store.List().size();
  };
  EXPECT_EQ(historyCount(), 0u);
  // The second row stays shown: the timer records it.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window->HasEvent(); }, 3 * kReadAfterMs));
  HandleAll();
  ASSERT_EQ(historyCount(), 1u);
  // Enter on the list, and a click, choose at once.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  std::vector<Event> events = TakeEvents();
  EXPECT_EQ(events.back(), CompanionEvent(kEntryChosen));
  for (const Event& event : events) {
    HandleEvent(*window, event);
    companion.Handle(*window, *window, event);
  }
  EXPECT_EQ(historyCount(), 2u);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  events = TakeEvents();
  EXPECT_EQ(events.back(), CompanionEvent(kEntryChosen));
  for (const Event& event : events) {
    HandleEvent(*window, event);
    companion.Handle(*window, *window, event);
  }
  EXPECT_EQ(historyCount(), 3u);
}

TEST_F(CompanionWindowTest, ResultListMenuOffersTheCommandsForTheItemClicked) {
  QTest::keyClicks(Control(kSearchBox), "ab");
  HandleAll();
  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
  const QStringList commands = RightClick(list->viewport(), second, QString::fromUtf8("加入生词本"));
  EXPECT_EQ(commands.join("|"), QString::fromUtf8("加入生词本|复制成语|复制词条|成语接龙|打开生词本…"));
  EXPECT_EQ(window->SelectedIndex(), 1);
  // Added: the menu now offers to take it out, and copies the idiom.
  const QStringList again = RightClick(list->viewport(), second, QString::fromUtf8("复制成语"));
  EXPECT_EQ(again.value(0), QString::fromUtf8("移出生词本"));
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("安步当车"));
}

// The entry pane can show another idiom than the selected row, one chosen
// in the lists window: a right click on the selected row shows that row
// again, and its menu acts on it.
TEST_F(CompanionWindowTest, ResultListMenuActsOnTheRowClickedEvenWhenItWasSelected) {
  SearchAndSelect("ab", 0);  // 爱不释手
  QTest::keyClick(Control(kResultList), Qt::Key_D, Qt::ControlModifier);
  SearchAndSelect("", 1);  // 安步当车
  QTest::keyClick(Control(kResultList), Qt::Key_B, Qt::ControlModifier);
  HandleAll();
  QListWidget* favourites = window->Lists()->List(kFavouritesTab);
  ASSERT_EQ(favourites->count(), 1);
  const QPoint favourite = favourites->visualItemRect(favourites->item(0)).center();
  QTest::mouseClick(favourites->viewport(), Qt::LeftButton, {}, favourite);
  HandleAll();
  auto* pane = static_cast<QPlainTextEdit*>(Control(kEntryPane));
  ASSERT_TRUE(pane->toPlainText().contains(QString::fromUtf8("爱不释手")));
  ASSERT_EQ(window->SelectedIndex(), 1);

  auto* list = static_cast<QAbstractItemView*>(Control(kResultList));
  const QPoint selected = list->visualRect(list->model()->index(1, 0)).center();
  const QStringList commands = RightClick(list->viewport(), selected, QString::fromUtf8("复制成语"));
  EXPECT_EQ(commands.value(0), QString::fromUtf8("加入生词本")) << "the row's own state, not the favourite shown";
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("安步当车"));
  EXPECT_TRUE(pane->toPlainText().contains(QString::fromUtf8("安步当车")));
}

TEST_F(CompanionWindowTest, EntryPaneMenuKeepsItsEditingCommandsBesideOurs) {
  QWidget* pane = static_cast<QPlainTextEdit*>(Control(kEntryPane))->viewport();
  const QStringList empty = RightClick(pane, QPoint(20, 20), "");
  EXPECT_TRUE(empty.join("|").contains(QString::fromUtf8("复制词条(off)"))) << empty.join("|").toStdString();
  SearchAndSelect("ab", 0);
  const QStringList commands = RightClick(pane, QPoint(20, 20), QString::fromUtf8("复制词条"));
  EXPECT_TRUE(commands.join("|").contains(QString::fromUtf8("全选"))) << commands.join("|").toStdString();
  EXPECT_TRUE(commands.join("|").endsWith(QString::fromUtf8("|加入生词本|复制成语|复制词条|成语接龙|打开生词本…")))
      << commands.join("|").toStdString();
  DbSelectRecord(2);
  EXPECT_EQ(QApplication::clipboard()->text(), FromGbk(EntryText()));
}

}  // namespace
