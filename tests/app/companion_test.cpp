// SPDX-License-Identifier: Apache-2.0
// The learner's companion against the fake window: the history of entries
// read, Ctrl+D, the copy commands, the lists window and the Anki export of
// both kinds of card, which the test reads back as Anki would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

#include "app/anki_export.hpp"
#include "app/companion.hpp"
#include "app/companion_texts.hpp"
#include "app/entry.hpp"
#include "app/entry_pane_edit.hpp"
#include "app/event_loop.hpp"
#include "codec/gb18030.hpp"
#include "dictionary_data.hpp"
#include "recorddb/env.hpp"
#include "temp_files.hpp"
#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;
using dictionary_testing::IdiomOf;

// The row the lists window shows for record: idiom, two spaces, pinyin.
std::string RowOf(int32_t record) {
  // The idiom from IdiomOf is compared as it comes, while the pinyin in kIdioms is UTF-8 and has
  // to be converted to the GBK that the window's rows hold. Records count from 1, the array from
  // 0.
  return IdiomOf(record) + "  " + Gbk(dictionary_testing::kIdioms[record - 1].pinyin);
}

class CompanionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_testing::BuildDictionary();
    // Pairs of idiom and record number. Item indexes count from 0, so Show(0) shows record 1.
    view.items = {{IdiomOf(1), 1}, {IdiomOf(2), 2}, {IdiomOf(3), 3}};
  }

  // Selects item index of the result list, as a click would, and runs the
  // events through the loop's handler and the companion.
  void Show(int32_t index) {
    Pass(index);
    Raise(CompanionEvent(kEntryChosen));
  }
  // Selects item index as the arrow keys do, passing by.
  void Pass(int32_t index) {
    view.selected = index;
    Raise(ControlEvent(kResultList, kClicked));
  }
  // Runs the read timer out, as the window does when it was last started.
  void TimeRunsOut() {
    ASSERT_FALSE(view.readTimers.empty());
    Raise(CompanionEvent(kEntryStayed, view.readTimers.back().number));
  }
  std::vector<std::string> HistoryRows() {
    view.listTab = kHistoryTab;
    Raise(CompanionEvent(kListTabChanged));
    return view.listRows[kHistoryTab];
  }
  // Gives event, then, as the loop would, each kListsDone that the lists'
  // thread wakes the window for, until every outcome is shown.
  void Raise(const Event& event) {
    Give(event);
    AwaitOutcomes();
  }
  void AwaitOutcomes() {
    while (companion.ListsPending()) {
      ASSERT_TRUE(view.AwaitListsDone()) << "an outcome of the lists' thread never came back";
      Give(CompanionEvent(kListsDone));
    }
  }
  // Runs event through the loop's handler and the companion, as the loop does.
  void Give(const Event& event) {
    HandleEvent(view, event);
    companion.Handle(view, view, event);
  }

  testing_support::TempDir dir;
  FakeView view;
  Companion companion{dir.path().string(), 0, [this] { view.PostListsDone(); }};
};

TEST_F(CompanionTest, EntriesShownGoToTheHistoryLatestFirstEachOnce) {
  Show(0);
  Show(1);
  Show(0);
  Show(2);
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listsOpened, 1);
  // Records were shown in the order 1, 2, 1, 3. The second showing of record 1 moves it ahead of
  // record 2 instead of adding another row.
  EXPECT_EQ(view.listRows[kHistoryTab], (std::vector<std::string>{RowOf(3), RowOf(1), RowOf(2)}));
  EXPECT_TRUE(view.listRows[kFavouritesTab].empty());
  EXPECT_TRUE(view.notices.empty());
}

TEST_F(CompanionTest, EntriesShownByTheSearchBoxsKeysGoToTheHistoryToo) {
  Raise(ControlEvent(kSearchBox, kShowHit));   // Enter shows the first hit and reads it
  Raise(ControlEvent(kSearchBox, kNextHit));   // Down passes to the second
  Raise(ControlEvent(kSearchBox, kTextChanged));  // a search shows no entry
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listRows[kHistoryTab], std::vector<std::string>{RowOf(1)});
  TimeRunsOut();  // the second stays shown
  EXPECT_EQ(HistoryRows(), (std::vector<std::string>{RowOf(2), RowOf(1)}));
}

TEST_F(CompanionTest, OnlyEntriesReadGoToTheHistoryNotThosePassedBy) {
  // Down through three rows: each starts the timer anew; the one that ran
  // out for a row passed by is stale and records nothing.
  Pass(0);
  Pass(1);
  Pass(2);
  ASSERT_EQ(view.readTimers.size(), 3u);
  for (const auto& timer : view.readTimers) EXPECT_EQ(timer.milliseconds, kReadAfterMs);
  Raise(CompanionEvent(kEntryStayed, view.readTimers[1].number));
  EXPECT_TRUE(HistoryRows().empty());
  TimeRunsOut();
  EXPECT_EQ(HistoryRows(), std::vector<std::string>{RowOf(3)});
  // The timer running out twice, or the same row chosen again, records it once.
  TimeRunsOut();
  Raise(CompanionEvent(kEntryChosen));
  EXPECT_EQ(HistoryRows(), std::vector<std::string>{RowOf(3)});

  // Chosen: a click, Enter on the list, a double click, a row of the lists window.
  Show(0);
  Pass(1);
  Raise(ControlEvent(kResultList, kDoubleClicked));
  EXPECT_EQ(HistoryRows(), (std::vector<std::string>{RowOf(2), RowOf(1), RowOf(3)}));
  Pass(2);
  view.listTab = kHistoryTab;
  view.listRow = 1;  // 哀莫大于心死 again, from the history
  Raise(CompanionEvent(kListRowChosen));
  EXPECT_EQ(HistoryRows(), (std::vector<std::string>{RowOf(1), RowOf(2), RowOf(3)}));
}

TEST_F(CompanionTest, TheLastEntryShownIsReadWhenTheWindowCloses) {
  for (const Event& closing : {CloseRequest(), ControlEvent(kExitButton, kClicked)}) {
    testing_support::TempDir folder;
    Companion own(folder.path().string(), 0, [this] { view.PostListsDone(); });
    view.selected = 1;
    own.Handle(view, view, ControlEvent(kResultList, kClicked));
    view.selected = 2;
    own.Handle(view, view, ControlEvent(kResultList, kClicked));
    EXPECT_FALSE(HandleEvent(view, closing));
    own.Handle(view, view, closing);
    own.FlushHistory();
    userstore::IdiomStore history(userstore::InFolder(folder.path().string(), kHistoryFile), kHistoryCapacity);
    ASSERT_EQ(history.List().size(), 1u);
    EXPECT_EQ(history.List()[0].idiom, IdiomOf(3));
  }
}

TEST_F(CompanionTest, CtrlDAddsTheShownIdiomAndTakesItOutAgain) {
  Raise(CompanionEvent(kToggleFavourite));  // nothing shown yet: nothing to add
  Show(1);
  EXPECT_FALSE(view.shownFavourite);
  Raise(CompanionEvent(kToggleFavourite));
  EXPECT_TRUE(view.shownFavourite);
  Show(0);
  EXPECT_FALSE(view.shownFavourite);
  Raise(CompanionEvent(kToggleFavourite));
  EXPECT_EQ(view.listRows[kFavouritesTab], (std::vector<std::string>{RowOf(2), RowOf(1)}));
  Show(1);
  EXPECT_TRUE(view.shownFavourite);
  Raise(CompanionEvent(kToggleFavourite));
  EXPECT_FALSE(view.shownFavourite);
  EXPECT_EQ(view.listRows[kFavouritesTab], (std::vector<std::string>{RowOf(1)}));
  // Each change leaves a note saying which way it went; none when nothing was shown.
  EXPECT_EQ(view.notes, (std::vector<std::string>{Gbk("已加入生词本"), Gbk("已加入生词本"), Gbk("已移出生词本")}));
  // The file holds what the window shows, for any other program.
  userstore::IdiomStore favourites(userstore::InFolder(dir.path().string(), kFavouritesFile), 0);
  ASSERT_EQ(favourites.List().size(), 1u);
  EXPECT_EQ(favourites.List()[0].idiom, IdiomOf(1));
}

// The three menus show how their state is taken at the moment of the event: no entry yet, then
// record 2, which is not a favourite, then record 1, which was added in between.
TEST_F(CompanionTest, TheMenuIsShownAfterTheSelectionThatTheRightClickMadeIsHandled) {
  Raise(CompanionEvent(kContextMenu, kEntryPane));
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  Show(1);
  Raise(CompanionEvent(kContextMenu, kResultList));
  Show(0);
  Raise(CompanionEvent(kContextMenu, kResultList));
  ASSERT_EQ(view.menus.size(), 3u);
  EXPECT_EQ(view.menus[0].control, kEntryPane);
  EXPECT_FALSE(view.menus[0].hasEntry);
  EXPECT_TRUE(view.menus[1].hasEntry);
  EXPECT_FALSE(view.menus[1].favourite);
  EXPECT_TRUE(view.menus[2].favourite);
}

// The entry pane's menu starts with its editing commands, enabled as the
// pane allows; the result list's holds the companion's alone.
TEST_F(CompanionTest, TheEntryPanesMenuStartsWithItsEditingCommands) {
  Show(0);
  view.editState = EditState{false, true, false, true};
  Raise(CompanionEvent(kContextMenu, kEntryPane));
  Raise(CompanionEvent(kContextMenu, kResultList));
  ASSERT_EQ(view.menus.size(), 2u);
  const std::vector<MenuItem>& pane = view.menus[0].items;
  const std::vector<MenuItem>& list = view.menus[1].items;
  EXPECT_TRUE(view.menus[0].hasEntry);
  ASSERT_GT(pane.size(), list.size());
  const size_t edits = pane.size() - list.size();
  for (size_t i = 0; i < edits; ++i) EXPECT_TRUE(pane[i].kind == 0 || IsEditCommand(pane[i].kind)) << i;
  EXPECT_EQ(pane[0].kind, kUndoEdit);
  EXPECT_FALSE(pane[0].enabled);
  EXPECT_EQ(pane[edits - 1].kind, 0) << "a separator before the companion's commands";
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(pane[edits + i].kind, list[i].kind) << i;
    EXPECT_FALSE(IsEditCommand(list[i].kind)) << i;
  }
}

TEST_F(CompanionTest, CopyPutsTheIdiomOrTheWholeEntryOnTheClipboard) {
  Raise(CompanionEvent(kCopyEntry));
  // With no entry shown, copying leaves the clipboard as it was.
  EXPECT_TRUE(view.clipboard.empty());
  Show(1);
  Raise(CompanionEvent(kCopyIdiom));
  EXPECT_EQ(view.clipboard, IdiomOf(2));
  Raise(CompanionEvent(kCopyEntry));
  EXPECT_EQ(view.clipboard, view.entryText);
  EXPECT_NE(view.clipboard.find(Gbk("第一行\r\n第二行")), std::string::npos);
}

TEST_F(CompanionTest, TheListsWindowShowsDeletesAndClears) {
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  Show(2);
  Raise(CompanionEvent(kToggleFavourite));
  Raise(CompanionEvent(kOpenLists));
  ASSERT_EQ(view.listRows[kFavouritesTab], (std::vector<std::string>{RowOf(1), RowOf(3)}));

  // Selecting a row shows its entry in the main window.
  view.listTab = kFavouritesTab;
  view.listRow = 0;
  Raise(CompanionEvent(kListRowChosen));
  EXPECT_EQ(view.entryText.substr(11, 12), IdiomOf(1));
  EXPECT_TRUE(view.shownFavourite);

  // Delete takes the row off the list of the tab shown, and nothing else.
  view.notes.clear();
  Raise(CompanionEvent(kListRowDeleted));
  EXPECT_EQ(view.notes, std::vector<std::string>{Gbk("已移出生词本")});
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});
  EXPECT_FALSE(view.shownFavourite);
  view.listTab = kHistoryTab;
  Raise(CompanionEvent(kListTabChanged));
  EXPECT_EQ(view.listRows[kHistoryTab], (std::vector<std::string>{RowOf(1), RowOf(3)}));
  view.listRow = 1;
  Raise(CompanionEvent(kListRowDeleted));
  EXPECT_EQ(view.listRows[kHistoryTab], std::vector<std::string>{RowOf(1)});
  EXPECT_EQ(view.notes.back(), Gbk("已移出历史"));
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});

  // 清空历史 asks first: cancelled, the history stays.
  view.confirms = false;
  Raise(CompanionEvent(kClearHistory));
  ASSERT_EQ(view.questions.size(), 1u);
  EXPECT_EQ(view.questions[0], Gbk("确定要清空全部 1 条历史吗？清空后无法恢复。"));
  EXPECT_EQ(HistoryRows(), std::vector<std::string>{RowOf(1)});
  view.confirms = true;
  Raise(CompanionEvent(kClearHistory));
  EXPECT_TRUE(view.listRows[kHistoryTab].empty());
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});
  // An empty history has nothing to ask about.
  Raise(CompanionEvent(kClearHistory));
  EXPECT_EQ(view.questions.size(), 2u);
  EXPECT_TRUE(view.notices.empty());
}

TEST_F(CompanionTest, AnIdiomTheDataNoLongerHoldsIsListedAndMarked) {
  const std::string gone = Gbk("一去不返");
  // A second store adds the idiom after the companion was built, so opening the lists window has
  // to pick up what the file holds by then.
  userstore::IdiomStore favourites(userstore::InFolder(dir.path().string(), kFavouritesFile), 0);
  ASSERT_TRUE(favourites.Add(gone, 1));
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{gone + "  " + companion_texts::kNotInData});
  view.listRow = 0;
  const std::string before = view.entryText;
  Raise(CompanionEvent(kListRowChosen));
  // There is no record to show for such a row, so choosing it leaves the main window's entry in
  // place.
  EXPECT_EQ(view.entryText, before);
}

TEST_F(CompanionTest, ADamagedListIsNamedInAMessageAndAFreshOneStarted) {
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  testing_support::WriteFile(file, "not a list");
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  // Two events have been handled by now, yet the damage is reported once.
  ASSERT_EQ(view.notices.size(), 1u);
  const std::string& notice = view.notices[0];
  // The new name ends in a part that varies, so the text is checked up to ".damaged-" and the
  // closing sentence is searched for separately.
  EXPECT_EQ(notice.rfind(Gbk("文件无法读取，已改名保存为:\r\n") + file + ".damaged-", 0), 0u) << notice;
  EXPECT_NE(notice.find(Gbk("并已新建一个空的文件。")), std::string::npos);
  // The Ctrl+D that met the damaged file is not lost: the idiom goes into the fresh list.
  EXPECT_TRUE(view.shownFavourite);
}

TEST_F(CompanionTest, EntriesShownWhileAnotherProgramHoldsTheFavouritesLockNeverWait) {
  Show(1);
  Raise(CompanionEvent(kToggleFavourite));
  // Another program adds an idiom, and holds the list's lock a long while.
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  userstore::IdiomStore other(file, 0);
  ASSERT_TRUE(other.Add(IdiomOf(1), 1));
  std::optional<recorddb::fs::FileLock> held(std::in_place);
  ASSERT_EQ(held->Acquire(file, nullptr), 0);
  std::atomic<bool> shown{false};
  std::thread window([this, &shown] {
    for (int i = 0; i < 12; ++i) Show(i % 3);
    shown = true;
  });
  for (int waited = 0; waited < 1000 && !shown; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool withoutWaiting = shown;
  held.reset();
  window.join();
  EXPECT_TRUE(withoutWaiting) << "showing an entry waited for the favourites' lock";
  // Once the lock is free, the other program's change is seen.
  companion.SettleFavourites();
  Show(1);
  EXPECT_TRUE(view.shownFavourite);
  Show(0);
  EXPECT_TRUE(view.shownFavourite);
  Show(2);
  EXPECT_FALSE(view.shownFavourite);
  EXPECT_TRUE(view.notices.empty());
}

// Ctrl+D, the lists window and 清空历史 while another program holds the
// favourites' lock: each returns at once, and what it comes to is shown
// once the lock is free, in the order given.
TEST_F(CompanionTest, CommandsOnTheListsNeverWaitForTheLockAndTheirOutcomesFollow) {
  Show(1);
  Raise(CompanionEvent(kToggleFavourite));
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  std::optional<recorddb::fs::FileLock> held(std::in_place);
  ASSERT_EQ(held->Acquire(file, nullptr), 0);
  std::atomic<bool> returned{false};
  std::thread window([this, &returned] {
    Show(0);
    Give(CompanionEvent(kToggleFavourite));
    Give(CompanionEvent(kOpenLists));
    Give(CompanionEvent(kClearHistory));
    returned = true;
  });
  for (int waited = 0; waited < 1000 && !returned; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool withoutWaiting = returned;
  if (!withoutWaiting) held.reset();
  window.join();
  ASSERT_TRUE(withoutWaiting) << "a command on the lists waited for the favourites' lock";
  EXPECT_EQ(view.listsOpened, 1);
  EXPECT_TRUE(companion.ListsPending());

  held.reset();
  AwaitOutcomes();
  EXPECT_TRUE(view.shownFavourite);
  EXPECT_EQ(view.listRows[kFavouritesTab], (std::vector<std::string>{RowOf(2), RowOf(1)}));
  EXPECT_TRUE(view.listRows[kHistoryTab].empty());
  EXPECT_TRUE(view.notices.empty());
  Raise(CompanionEvent(kListTabChanged));
  EXPECT_EQ(view.listRows[kFavouritesTab], (std::vector<std::string>{RowOf(2), RowOf(1)}));
}

// The user moves on to another entry before Ctrl+D's outcome comes back:
// the menu's command then follows the entry shown, not the one added.
TEST_F(CompanionTest, AnOutcomeForAnIdiomNoLongerShownLeavesTheMenuAsItIs) {
  Show(0);
  Give(CompanionEvent(kToggleFavourite));
  Show(2);
  AwaitOutcomes();
  EXPECT_FALSE(view.shownFavourite);
  Show(0);
  EXPECT_TRUE(view.shownFavourite);
}

// The window closes while Ctrl+D and an export wait for the lock: closing
// the companion still saves the one and writes the other, and shows nothing.
TEST_F(CompanionTest, CommandsPendingWhenTheWindowClosesAreStillCarriedOut) {
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  userstore::IdiomStore favourites(file, 0);
  ASSERT_TRUE(favourites.Add(IdiomOf(3), 1));
  std::optional<recorddb::fs::FileLock> held(std::in_place);
  ASSERT_EQ(held->Acquire(file, nullptr), 0);
  std::optional<Companion> closing(std::in_place, dir.path().string(), 0, [this] { view.PostListsDone(); });
  // The other program lets the lock go once the window is closing (or after
  // ten seconds, should the commands below wait for it).
  std::atomic<bool> closed{false};
  std::thread other([&held, &closed] {
    for (int waited = 0; waited < 1000 && !closed; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    held.reset();
  });
  const auto give = [&](const Event& event) {
    HandleEvent(view, event);
    closing->Handle(view, view, event);
  };
  view.selected = 1;
  give(ControlEvent(kResultList, kClicked));
  give(CompanionEvent(kToggleFavourite));
  view.exportFile = dir.File("cards.txt");
  give(CompanionEvent(kExportToAnki));
  closed = true;
  closing.reset();
  other.join();
  std::vector<std::string> listed;
  for (const userstore::StoredIdiom& entry : favourites.List()) listed.push_back(entry.idiom);
  EXPECT_EQ(listed, (std::vector<std::string>{IdiomOf(3), IdiomOf(2)}));
  const std::string cards = testing_support::ReadFile(view.exportFile);
  EXPECT_NE(cards.find("\n心安理得\t"), std::string::npos) << cards;
  EXPECT_NE(cards.find("\n爱不释手\t"), std::string::npos) << cards;
  EXPECT_TRUE(view.notices.empty());
  EXPECT_FALSE(view.shownFavourite);
}

TEST_F(CompanionTest, ALinkAtTheFavouritesNameIsNamedOnceAndNeverFollowed) {
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  const std::string target = dir.File("elsewhere.vrn");
  std::error_code error;
  std::filesystem::create_symlink(target, file, error);
  if (error) GTEST_SKIP() << "this system makes no symbolic link here: " << error.message();
  for (int round = 0; round < 3; ++round) {
    companion.SettleFavourites();
    Show(round);
  }
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0], Gbk("这是一个链接，生词本不经链接读写:\r\n") + file);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(view.shownFavourite);
}

TEST(CompanionWithoutFolder, SaysOnceWhyTheListsCannotBeKept) {
  dictionary_testing::BuildDictionary();
  FakeView view;
  Companion companion("", ENOENT, [&view] { view.PostListsDone(); });
  view.items = {{IdiomOf(1), 1}};
  view.selected = 0;
  companion.Handle(view, view, ControlEvent(kResultList, kClicked));
  EXPECT_TRUE(view.notices.empty());
  companion.Handle(view, view, CompanionEvent(kToggleFavourite));
  companion.Handle(view, view, CompanionEvent(kOpenLists));
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0].rfind(Gbk("无法建立保存生词本的文件夹:"), 0), 0u);
  EXPECT_TRUE(view.listRows[kFavouritesTab].empty());
}

// Splits text at sep.
std::vector<std::string> Split(const std::string& text, char sep) {
  // Empty parts in the middle are kept, but a separator at the very end adds none: "a\nb\n" gives
  // two parts, so a file's last newline does not count as a further line.
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// The labelled parts of an HTML field: <div><b>LABEL</b>：VALUE</div> each,
// as label and value; whatever is left outside them under the label "".
std::vector<std::pair<std::string, std::string>> Parts(const std::string& html) {
  std::vector<std::pair<std::string, std::string>> parts;
  const std::regex part("<div><b>([^<]*)</b>：(.*?)</div>");
  std::string rest;
  auto at = html.cbegin();
  for (std::sregex_iterator it(html.begin(), html.end(), part), end; it != end; ++it) {
    rest.append(at, (*it)[0].first);
    parts.emplace_back((*it)[1].str(), (*it)[2].str());
    at = (*it)[0].second;
  }
  rest.append(at, html.cend());
  if (!rest.empty()) parts.emplace_back("", rest);
  return parts;
}

// Returns the file's notes, each its fields, once its header is checked.
std::vector<std::vector<std::string>> ReadNotes(const std::string& file, const std::string& noteType) {
  const std::vector<std::string> lines = Split(testing_support::ReadFile(file), '\n');
  EXPECT_GE(lines.size(), 5u);
  if (lines.size() < 5) return {};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"#separator:tab", "#html:true", "#notetype:" + noteType, "#deck:成语",
                                      "#tags:chengyu"}));
  std::vector<std::vector<std::string>> notes;
  for (size_t i = 5; i < lines.size(); ++i) {
    notes.push_back(Split(lines[i] + "\t", '\t'));
    EXPECT_EQ(notes.back().size(), 2u) << lines[i];
    notes.back().resize(2);
  }
  return notes;
}

using Labelled = std::vector<std::pair<std::string, std::string>>;

class AnkiExportTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // A record whose fields hold what HTML and the file's layout must
    // escape, and a record whose example writes the idiom out.
    DbAppendRecord();
    DbSetField(idiom_fields::kIdiom, Gbk("甲<乙>"));
    DbSetField(idiom_fields::kPinyin, "a&b");
    DbSetField(idiom_fields::kExplanation, Gbk("说\"明\"\t有制表符"));
    DbSetField(idiom_fields::kSource, "");
    DbSetField(idiom_fields::kExample, Gbk("一\r\n二"));
    DbAppendRecord();
    DbSetField(idiom_fields::kIdiom, Gbk("画蛇添足"));
    DbSetField(idiom_fields::kPinyin, Gbk("huà shé tiān zú"));
    DbSetField(idiom_fields::kExplanation, Gbk("多此一举"));
    DbSetField(idiom_fields::kSource, Gbk("《战国策》"));
    DbSetField(idiom_fields::kExample, Gbk("这是画蛇添足，～也。"));
    view.items.push_back({Gbk("甲<乙>"), 7});
    view.items.push_back({Gbk("画蛇添足"), 8});
    for (const int32_t index : {3, 1, 0, 4}) {
      Show(index);
      Raise(CompanionEvent(kToggleFavourite));
    }
    // One the data no longer holds.
    userstore::IdiomStore favourites(userstore::InFolder(dir.path().string(), kFavouritesFile), 0);
    ASSERT_TRUE(favourites.Add(Gbk("一去不返"), 99));
  }

  std::vector<std::vector<std::string>> Export(AnkiCard card, const std::string& noteType) {
    view.exportFile = dir.File("cards.txt");
    view.exportCard = card;
    Raise(CompanionEvent(kExportToAnki));
    EXPECT_TRUE(view.notices.empty());
    EXPECT_EQ(view.notes.back(), Gbk("已导出到 cards.txt"));  // the file's name, without its folder
    std::vector<std::vector<std::string>> notes = ReadNotes(view.exportFile, noteType);
    EXPECT_EQ(notes.size(), 5u);
    notes.resize(5);
    return notes;
  }
};

TEST_F(AnkiExportTest, BasicCardsHaveTheIdiomInFrontAndTheLabelledPartsBehind) {
  const std::vector<std::vector<std::string>> notes = Export(AnkiCard::kBasic, "Basic");
  EXPECT_EQ(notes[0][0], "甲&lt;乙&gt;");
  EXPECT_EQ(Parts(notes[0][1]), (Labelled{{"拼音", "a&amp;b"}, {"释义", "说&quot;明&quot; 有制表符"}, {"例句", "一<br>二"}}));
  EXPECT_EQ(notes[1][0], "爱不释手");
  EXPECT_EQ(Parts(notes[1][1]), (Labelled{{"拼音", "ài bù shì shǒu"}, {"释义", "喜爱得舍不得放下"}, {"例句", "第一行<br>第二行"}}));
  EXPECT_EQ(notes[2][0], "哀莫大于心死");
  EXPECT_EQ(Parts(notes[2][1]),
            (Labelled{{"拼音", "āi mò dà yú xīn sǐ"}, {"释义", "指最可悲哀的事"}, {"出处", "《庄子》"}, {"例句", "例一"}}));
  EXPECT_EQ(notes[3][0], "画蛇添足");
  EXPECT_EQ(notes[4][0], "一去不返");
  EXPECT_EQ(notes[4][1], "");
}

TEST_F(AnkiExportTest, ClozeCardsHideTheIdiomInItsExampleWithThePinyinAsTheHint) {
  const std::vector<std::vector<std::string>> notes = Export(AnkiCard::kCloze, "Cloze");
  // The idiom written out and ～ are both hidden; the back extra holds the
  // parts the text does not show.
  const std::string huaShe = "{{c1::画蛇添足::huà shé tiān zú}}";
  EXPECT_EQ(notes[3][0], "这是" + huaShe + "，" + huaShe + "也。");
  EXPECT_EQ(Parts(notes[3][1]), (Labelled{{"拼音", "huà shé tiān zú"}, {"释义", "多此一举"}, {"出处", "《战国策》"}}));
  // An example that holds neither: the explanation asks for the idiom.
  EXPECT_EQ(Parts(notes[1][0]), (Labelled{{"释义", "喜爱得舍不得放下"}, {"", "<div>{{c1::爱不释手::ài bù shì shǒu}}</div>"}}));
  EXPECT_EQ(Parts(notes[1][1]), (Labelled{{"拼音", "ài bù shì shǒu"}, {"例句", "第一行<br>第二行"}}));
  EXPECT_EQ(Parts(notes[0][0]),
            (Labelled{{"释义", "说&quot;明&quot; 有制表符"}, {"", "<div>{{c1::甲&lt;乙&gt;::a&amp;b}}</div>"}}));
  EXPECT_EQ(notes[4][0], "{{c1::一去不返}}");
  EXPECT_EQ(notes[4][1], "");
  // Every note has its one cloze, which Anki's Cloze note type needs.
  for (const std::vector<std::string>& note : notes) EXPECT_NE(note[0].find("{{c1::"), std::string::npos) << note[0];
}

// The note of an export names the file without its folder; on Windows the
// name is GB18030, whose two-byte characters may end in the byte of '\\'.
TEST(ExportedNoteTest, NamesTheFileWithoutItsFolder) {
  const std::string note = std::string(companion_texts::kExportedNote) + " ";
  EXPECT_EQ(companion_texts::ExportedNote("cards.txt"), note + "cards.txt");
#ifdef _WIN32
  EXPECT_EQ(companion_texts::ExportedNote("C:\\\xB1\x5C\\cards.txt"), note + "cards.txt");
  EXPECT_EQ(companion_texts::ExportedNote("C:\\cards\\\xB1\x5C.txt"), note + "\xB1\x5C.txt");
  EXPECT_EQ(companion_texts::ExportedNote("C:cards.txt"), note + "cards.txt");
#else
  EXPECT_EQ(companion_texts::ExportedNote("/home/\xE5\x8D\xA1/\xE5\x8D\xA1\xE7\x89\x87.txt"), note + Gbk("卡片.txt"));
#endif
}

TEST_F(CompanionTest, AnExportThatCannotBeWrittenSaysWhy) {
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  view.exportFile = dir.File("no-such-folder/cards.txt");
  Raise(CompanionEvent(kExportToAnki));
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0].rfind(Gbk("无法导出到文件:"), 0), 0u);
  EXPECT_NE(view.notes.back().rfind(Gbk("已导出到"), 0), 0u);
  view.exportFile.clear();  // the user cancels the dialog
  Raise(CompanionEvent(kExportToAnki));
  EXPECT_EQ(view.notices.size(), 1u);
}

}  // namespace
