// SPDX-License-Identifier: Apache-2.0
// The learner's companion against the fake window: the history of entries
// shown, Ctrl+D, the copy commands, the lists window and the Anki export,
// which the test reads back as Anki would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "app/anki_export.hpp"
#include "app/companion.hpp"
#include "app/companion_texts.hpp"
#include "app/entry.hpp"
#include "app/event_loop.hpp"
#include "codec/gb18030.hpp"
#include "recorddb/file_system.hpp"
#include "tests/app/dictionary_data.hpp"
#include "tests/temp_files.hpp"
#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;
using dictionary_testing::IdiomOf;

// The row the lists window shows for record: idiom, two spaces, pinyin.
std::string RowOf(int32_t record) {
  return IdiomOf(record) + "  " + Gbk(dictionary_testing::kIdioms[record - 1].pinyin);
}

class CompanionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_testing::BuildDictionary();
    view.items = {{IdiomOf(1), 1}, {IdiomOf(2), 2}, {IdiomOf(3), 3}};
  }

  // Selects item index of the result list, as a click would, and runs the
  // event through the loop's handler and the companion.
  void Show(int32_t index) {
    view.selected = index;
    Raise(ControlEvent(kResultList, kClicked));
  }
  void Raise(const Event& event) {
    HandleEvent(view, event);
    companion.Handle(view, view, event);
  }

  testing_support::TempDir dir;
  FakeView view;
  Companion companion{dir.path().string(), 0};
};

TEST_F(CompanionTest, EntriesShownGoToTheHistoryLatestFirstEachOnce) {
  Show(0);
  Show(1);
  Show(0);
  Show(2);
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listsOpened, 1);
  EXPECT_EQ(view.listRows[kHistoryTab], (std::vector<std::string>{RowOf(3), RowOf(1), RowOf(2)}));
  EXPECT_TRUE(view.listRows[kFavouritesTab].empty());
  EXPECT_TRUE(view.notices.empty());
}

TEST_F(CompanionTest, EntriesShownByTheSearchBoxsKeysGoToTheHistoryToo) {
  Raise(ControlEvent(kSearchBox, kShowHit));   // shows the first hit
  Raise(ControlEvent(kSearchBox, kNextHit));   // and the second
  Raise(ControlEvent(kSearchBox, kTextChanged));  // a search shows no entry
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listRows[kHistoryTab], (std::vector<std::string>{RowOf(2), RowOf(1)}));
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
  // The file holds what the window shows, for any other program.
  userstore::IdiomStore favourites(userstore::InFolder(dir.path().string(), kFavouritesFile), 0);
  ASSERT_EQ(favourites.List().size(), 1u);
  EXPECT_EQ(favourites.List()[0].idiom, IdiomOf(1));
}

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

TEST_F(CompanionTest, CopyPutsTheIdiomOrTheWholeEntryOnTheClipboard) {
  Raise(CompanionEvent(kCopyEntry));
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
  Raise(CompanionEvent(kListRowDeleted));
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});
  EXPECT_FALSE(view.shownFavourite);
  view.listTab = kHistoryTab;
  Raise(CompanionEvent(kListTabChanged));
  EXPECT_EQ(view.listRows[kHistoryTab], (std::vector<std::string>{RowOf(1), RowOf(3)}));
  view.listRow = 1;
  Raise(CompanionEvent(kListRowDeleted));
  EXPECT_EQ(view.listRows[kHistoryTab], std::vector<std::string>{RowOf(1)});
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});

  Raise(CompanionEvent(kClearHistory));
  EXPECT_TRUE(view.listRows[kHistoryTab].empty());
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{RowOf(3)});
  EXPECT_TRUE(view.notices.empty());
}

TEST_F(CompanionTest, AnIdiomTheDataNoLongerHoldsIsListedAndMarked) {
  const std::string gone = Gbk("一去不返");
  userstore::IdiomStore favourites(userstore::InFolder(dir.path().string(), kFavouritesFile), 0);
  ASSERT_TRUE(favourites.Add(gone, 1));
  Raise(CompanionEvent(kOpenLists));
  EXPECT_EQ(view.listRows[kFavouritesTab], std::vector<std::string>{gone + "  " + companion_texts::kNotInData});
  view.listRow = 0;
  const std::string before = view.entryText;
  Raise(CompanionEvent(kListRowChosen));
  EXPECT_EQ(view.entryText, before);
}

TEST_F(CompanionTest, ADamagedListIsNamedInAMessageAndAFreshOneStarted) {
  const std::string file = userstore::InFolder(dir.path().string(), kFavouritesFile);
  testing_support::WriteFile(file, "not a list");
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  ASSERT_EQ(view.notices.size(), 1u);
  const std::string& notice = view.notices[0];
  EXPECT_EQ(notice.rfind(Gbk("文件无法读取，已改名保存为:\r\n") + file + ".damaged-", 0), 0u) << notice;
  EXPECT_NE(notice.find(Gbk("并已新建一个空的文件。")), std::string::npos);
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
  Companion companion("", ENOENT);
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
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

TEST_F(CompanionTest, AnkiFileReadsBackAsOneNotePerFavouriteInTheOrderAdded) {
  // A record whose fields hold what HTML and the file's layout must escape.
  DbAppendRecord();
  DbSetField(idiom_fields::kIdiom, Gbk("甲<乙>"));
  DbSetField(idiom_fields::kPinyin, "a&b");
  DbSetField(idiom_fields::kExplanation, Gbk("说\"明\"\t有制表符"));
  DbSetField(idiom_fields::kSource, "");
  DbSetField(idiom_fields::kExample, Gbk("一\r\n二"));
  view.items.push_back({Gbk("甲<乙>"), 7});
  for (const int32_t index : {3, 1, 0}) {
    Show(index);
    Raise(CompanionEvent(kToggleFavourite));
  }
  view.exportFile = dir.File("cards.txt");
  Raise(CompanionEvent(kExportToAnki));
  ASSERT_TRUE(view.notices.empty());

  const std::vector<std::string> lines = Split(testing_support::ReadFile(view.exportFile), '\n');
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"#separator:tab", "#html:true", "#notetype:Basic", "#deck:成语", "#tags:chengyu"}));
  std::vector<std::vector<std::string>> notes;
  for (size_t i = 5; i < lines.size(); ++i) {
    notes.push_back(Split(lines[i], '\t'));
    ASSERT_EQ(notes.back().size(), 2u) << lines[i];
  }
  EXPECT_EQ(notes[0][0], "甲&lt;乙&gt;");
  EXPECT_EQ(notes[0][1], "a&amp;b<br>说&quot;明&quot; 有制表符<br><br>一<br>二");
  EXPECT_EQ(notes[1][0], "爱不释手");
  EXPECT_EQ(notes[1][1], "ài bù shì shǒu<br>喜爱得舍不得放下<br><br>第一行<br>第二行");
  EXPECT_EQ(notes[2][0], "哀莫大于心死");
}

TEST_F(CompanionTest, AnExportThatCannotBeWrittenSaysWhy) {
  Show(0);
  Raise(CompanionEvent(kToggleFavourite));
  view.exportFile = dir.File("no-such-folder/cards.txt");
  Raise(CompanionEvent(kExportToAnki));
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0].rfind(Gbk("无法导出到文件:"), 0), 0u);
  view.exportFile.clear();  // the user cancels the dialog
  Raise(CompanionEvent(kExportToAnki));
  EXPECT_EQ(view.notices.size(), 1u);
}

}  // namespace
