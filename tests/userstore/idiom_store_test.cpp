// SPDX-License-Identifier: Apache-2.0
// The user's lists: what each change does, two writers at once, a kill in
// the middle of a save, damaged and foreign files, and a failing disk.
#include "userstore/idiom_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "recorddb/engine.hpp"
#include "recorddb/file_system.hpp"
#include "temp_files.hpp"
#include "test_support.hpp"
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#endif

namespace {

using testing_support::Gbk;
using userstore::IdiomStore;
using userstore::StoredIdiom;
using userstore::StoreNotice;

// Each call goes through List, which reads the file again, so the result includes what other
// stores have saved, and the call itself can leave notices, as it does on a damaged file.
std::vector<std::string> Idioms(IdiomStore& store) {
  std::vector<std::string> idioms;
  for (const StoredIdiom& entry : store.List()) idioms.push_back(entry.idiom);
  return idioms;
}

class IdiomStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string file = dir.File("favourites.vrn");
  const std::string a = Gbk("画蛇添足");
  const std::string b = Gbk("守株待兔");
  const std::string c = Gbk("对牛弹琴");
};

TEST_F(IdiomStoreTest, ChangesKeepEachIdiomOnceOldestFirst) {
  IdiomStore store(file, 0);
  EXPECT_TRUE(store.List().empty());
  EXPECT_TRUE(store.Add(a, 100));
  EXPECT_TRUE(store.Add(b, 200));
  EXPECT_TRUE(store.Add(a, 300));  // listed already: keeps its place and time
  EXPECT_EQ(Idioms(store), (std::vector<std::string>{a, b}));
  EXPECT_EQ(store.List()[0].time, 100);
  // Unlike Add, Touch gives a listed idiom the new time and moves it to the end: a, b becomes b,
  // a.
  EXPECT_TRUE(store.Touch(a, 400));
  EXPECT_EQ(Idioms(store), (std::vector<std::string>{b, a}));
  EXPECT_EQ(store.List()[1].time, 400);
  EXPECT_TRUE(store.Holds(b));
  EXPECT_TRUE(store.Remove(b));
  // c was never listed; removing an absent idiom counts as success and brings no notice.
  EXPECT_TRUE(store.Remove(c));
  EXPECT_FALSE(store.Holds(b));
  EXPECT_EQ(Idioms(store), (std::vector<std::string>{a}));
  // Another store on the same file sees what this one saved.
  IdiomStore other(file, 0);
  EXPECT_EQ(Idioms(other), (std::vector<std::string>{a}));
  EXPECT_TRUE(other.Add(c, 500));
  // store was opened before other saved c, so an answer from a list kept in memory would be wrong
  // here.
  EXPECT_TRUE(store.Holds(c));
  EXPECT_TRUE(store.Clear());
  EXPECT_TRUE(other.List().empty());
  EXPECT_TRUE(store.TakeNotices().empty());
}

// With room for two, the second Touch of a at 3 turns a, b into b, a, so c at 4 pushes out b.
// Dropping by first arrival would lose a instead.
TEST_F(IdiomStoreTest, CapacityDropsTheOldest) {
  IdiomStore store(file, 2);
  store.Touch(a, 1);
  store.Touch(b, 2);
  store.Touch(a, 3);
  store.Touch(c, 4);
  EXPECT_EQ(Idioms(store), (std::vector<std::string>{a, c}));
}

// Each thread has its own store, so the two meet only in the file. An Add must read the list and
// save it without the other writer's save falling in between; otherwise it would write back a list
// that lacks that entry, and fewer than 60 would remain.
TEST_F(IdiomStoreTest, TwoWritersAtOnceLoseNoEntry) {
  constexpr int kEach = 30;
  const auto write = [this](char tag) {
    IdiomStore store(file, 0);
    for (int i = 0; i < kEach; ++i) EXPECT_TRUE(store.Add(std::string(1, tag) + std::to_string(i), i));
  };
  std::thread first(write, 'x');
  std::thread second(write, 'y');
  first.join();
  second.join();
  IdiomStore store(file, 0);
  std::vector<std::string> idioms = Idioms(store);
  // How the threads interleave differs from run to run, so both sides are sorted; text order puts
  // x10 before x2, which is why want is sorted too.
  std::sort(idioms.begin(), idioms.end());
  std::vector<std::string> want;
  for (const char tag : {'x', 'y'}) {
    for (int i = 0; i < kEach; ++i) want.push_back(std::string(1, tag) + std::to_string(i));
  }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(idioms, want);
}

TEST_F(IdiomStoreTest, ADamagedOrForeignFileIsSetAsideWholeAndAFreshListStarted) {
  // A hex escape takes in every hex digit that follows, so some literals are split: unsplit, \x01
  // and the a of age would make the one byte 0x1A. The t of time is no hex digit and needs no
  // split.
  std::string foreign = testing_support::FingerprintLine() + "name\x01" "age\r\nx\x01" "1\r\n";
  // The bad time is in the only entry, so no good entry remains and the file is moved aside; where
  // good ones remain, they are kept and the file is copied aside.
  std::string badTime = testing_support::FingerprintLine() + "idiom\x01" "time\r\n" + a + "\x01soon\r\n";
  const std::string kCases[] = {
      "\x7f" "ELF binary noise\r\n\x01\x02",  // no fingerprint line
      foreign,                                 // another database
      badTime,                                 // a time that is no number
      testing_support::FingerprintLine("pw") + "idiom\x01time\r\n",  // protected by a password
  };
  for (const std::string& bytes : kCases) {
    testing_support::TempDir folder;
    const std::string path = folder.File("history.vrn");
    testing_support::WriteFile(path, bytes);
    IdiomStore store(path, 0);
    EXPECT_TRUE(store.Add(b, 7));
    EXPECT_EQ(Idioms(store), std::vector<std::string>{b});
    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::kMovedAside);
    EXPECT_TRUE(notices[0].replaced);
    EXPECT_EQ(notices[0].file, path);
    EXPECT_EQ(notices[0].setAsideAs.rfind(path + ".damaged-", 0), 0u) << notices[0].setAsideAs;
    EXPECT_EQ(testing_support::ReadFile(notices[0].setAsideAs), bytes);
  }
}

TEST_F(IdiomStoreTest, ListingADamagedFileSetsItAsideOnce) {
  testing_support::WriteFile(file, "garbage");
  IdiomStore store(file, 0);
  EXPECT_TRUE(store.List().empty());
  // The first List moved the file away, so the second finds none and adds no notice.
  EXPECT_TRUE(store.List().empty());
  const std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::kMovedAside);
  EXPECT_EQ(testing_support::ReadFile(notices[0].setAsideAs), "garbage");
}

TEST_F(IdiomStoreTest, AFileThatCannotBeReadIsLeftAloneAndTheChangeRefused) {
  // A folder at the list's name makes the read fail, so there is no content that could be judged
  // damaged.
  std::filesystem::create_directory(file);
  IdiomStore store(file, 0);
  EXPECT_FALSE(store.Add(a, 1));
  const std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_FALSE(notices.empty());
  EXPECT_TRUE(notices.back().kind == StoreNotice::kCannotRead || notices.back().kind == StoreNotice::kCannotLock)
      << notices.back().kind;
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // Nothing was set aside (the folder may hold the lock's own file).
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
}

TEST_F(IdiomStoreTest, AFailedSaveKeepsTheOldListAndNamesTheCause) {
  IdiomStore store(file, 0);
  ASSERT_TRUE(store.Add(a, 1));
  const std::string before = testing_support::ReadFile(file);
  recorddb::fs::InjectFaults(recorddb::fs::Faults{-1, 0, 3, ENOSPC});
  const bool added = store.Add(b, 2);
  // The faults stay set until this call, so they are cleared before a failed check can end the
  // test early and leave them to later tests.
  recorddb::fs::InjectFaults({});
  EXPECT_FALSE(added);
  const std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::kCannotSave);
  EXPECT_EQ(notices[0].cause, ENOSPC);
  EXPECT_EQ(testing_support::ReadFile(file), before);
}

#ifndef _WIN32
// A child adds entries one after another and reports each that Add saved;
// once it has reported a few, it is killed at a random moment of the saves
// that follow. Every entry reported must be in the file, which must read as
// a list.
TEST_F(IdiomStoreTest, AKillDuringASaveLosesNothingSaved) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> reportsFirst(1, 3);
  std::uniform_int_distribution<int> delay(0, 20000);
  for (int round = 0; round < 12; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      IdiomStore store(file, 0);
      for (int i = 0;; ++i) {
        const std::string idiom = "r" + std::to_string(round) + "-" + std::to_string(i);
        // _exit ends the child without running destructors or the rest of the test, which belong
        // to the parent.
        if (!store.Add(idiom, i)) ::_exit(1);
        const std::string line = idiom + "\n";
        // The report follows a successful Add, so each line stands for a saved entry. A kill
        // between the two leaves an entry saved but unreported, which the check allows.
        if (::write(pipe[1], line.data(), line.size()) < 0) ::_exit(1);
      }
    }
    ::close(pipe[1]);
    std::string confirmed;
    char buffer[4096];
    const int want = reportsFirst(random);
    while (std::count(confirmed.begin(), confirmed.end(), '\n') < want) {
      const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
      // The parent has closed its own write end, so a child that exits early gives 0 here instead
      // of an endless wait; the count is then short and ASSERT_GE stops the test.
      if (n <= 0) break;
      confirmed.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Lines written before the kill stay in the pipe; their entries too must be in the list.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) confirmed.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    ASSERT_GE(std::count(confirmed.begin(), confirmed.end(), '\n'), want) << "round " << round << ": the child failed";

    IdiomStore store(file, 0);
    const std::vector<std::string> idioms = Idioms(store);
    ASSERT_TRUE(store.TakeNotices().empty()) << "round " << round << ": the file no longer reads as a list";
    for (size_t at = 0, end; (end = confirmed.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string idiom = confirmed.substr(at, end - at);
      EXPECT_NE(std::find(idioms.begin(), idioms.end(), idiom), idioms.end()) << "round " << round << ": " << idiom;
    }
  }
}
#endif

}  // namespace
