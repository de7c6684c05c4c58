// SPDX-License-Identifier: Apache-2.0
// What a save keeps, refuses and leaves behind, and the lock between
// holders, on every system: the typed suite of file_layer_test.cpp, run on
// the POSIX environment on Linux and on the Win32 one under Wine, as the
// system's calls are and through a fault plan that injects nothing.
//
// The cause of each failing call that writes, makes durable or moves a
// save's temporary, with the old file kept; the temporaries of saves whose
// process ended, removed by the next save of their file and no sooner than
// they can be spared; a new file that appears whole once and never over a
// link; names at the longest a folder takes; a file no one may write; and a
// second holder of the lock, kept waiting and told so.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fault_scope.hpp"
#include "file_layer.hpp"
#include "recorddb/env.hpp"
#include "recorddb/fault_plan.hpp"
#include "test_support.hpp"

namespace {

using recorddb::fs::FaultPlan;
using testing_support::FaultScope;
using testing_support::FingerprintLine;
using testing_support::FolderEntries;
using testing_support::Names;
using testing_support::OtherProcess;
using testing_support::ReadFile;
using testing_support::TemporaryPath;
using testing_support::UnwritableFile;
using testing_support::WriteFile;

template <typename Calls>
class FileLayerSaveTest : public testing_support::FileLayerFixture<Calls> {};
TYPED_TEST_SUITE(FileLayerSaveTest, testing_support::CallVariants);

TYPED_TEST(FileLayerSaveTest, EachFailingCallOfASaveGivesItsCauseAndKeepsTheOldFile) {
  for (const std::string& call :
       {testing_support::kWriteCallName, testing_support::kSyncCallName, testing_support::kMoveCallName}) {
    SCOPED_TRACE(call + " fails");
    ASSERT_EQ(this->OpenLines({"h", "old"}), 1);
    const std::string path = this->dir.File("db.vrn");
    const std::string old = ReadFile(path);
    this->engine.SelectRecord(1);
    this->engine.SetField(1, "new");
    {
      const FaultScope faults(this->env, FaultPlan().Counting({call}).FailCall(0, EIO));
      EXPECT_EQ(this->engine.Save(), 0);
      EXPECT_GE(faults.plan().counted(), 1) << "the save never made the call";
    }
    EXPECT_EQ(this->engine.LastError(), EIO);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries(this->dir.path()), 1u) << "a temporary was left";
  }
}

// A temporary of a save whose process has ended is the next save's to
// remove, unless its file is missing, when it may be the only copy left;
// a running save's is not, nor another file's, nor that of a process ID that
// a later process took (its start time tells them apart).
TYPED_TEST(FileLayerSaveTest, TheNextSaveOfAFileRemovesTheTemporariesOfItsEndedSaves) {
  OtherProcess running;
  OtherProcess ended;
  const recorddb::fs::TemporaryOwner alive = running.owner();
  const recorddb::fs::TemporaryOwner gone = ended.owner();
  ASSERT_NE(alive.pid, 0u);
  ASSERT_NE(gone.pid, 0u);
  ended.End();
  const std::filesystem::path stale = TemporaryPath(this->dir.path(), "db.vrn", gone);
  const std::filesystem::path reused = TemporaryPath(this->dir.path(), "db.vrn", {alive.pid, alive.start + 1});
  const std::filesystem::path runningSave = TemporaryPath(this->dir.path(), "db.vrn", alive);
  const std::filesystem::path otherFile = TemporaryPath(this->dir.path(), "other.vrn", gone);
  for (const std::filesystem::path& file : {stale, reused, runningSave, otherFile}) {
    std::ofstream(file, std::ios::binary) << "half a save";
  }
  this->engine.Create(this->dir.File("db.vrn"), "h", "");
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_TRUE(std::filesystem::exists(stale)) << "the only copy of a missing file went";
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(reused));
  EXPECT_TRUE(std::filesystem::exists(runningSave)) << "a running save's temporary went";
  EXPECT_TRUE(std::filesystem::exists(otherFile)) << "another file's temporary went";

  running.End();
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_EQ(Names(this->dir.path()), (std::vector<std::string>{otherFile.filename().string(), "db.vrn"}));
}

TYPED_TEST(FileLayerSaveTest, ANewFileAppearsWholeOnceAndNotOverASymbolicLink) {
  const std::string path = this->dir.File("new.vrn");
  this->engine.Create(path, "h", "");
  this->engine.AppendRecord();
  ASSERT_EQ(this->engine.SaveNew(), 1) << std::strerror(this->engine.LastError());
  EXPECT_EQ(ReadFile(path), FingerprintLine() + "h\r\n\r\n");
  EXPECT_EQ(this->engine.SaveNew(), 0);
  EXPECT_EQ(this->engine.LastError(), EEXIST);
  EXPECT_EQ(ReadFile(path), FingerprintLine() + "h\r\n\r\n");

  std::error_code error;
  std::filesystem::create_symlink(this->dir.File("elsewhere.vrn"), this->dir.File("link.vrn"), error);
  if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
  this->engine.Create(this->dir.File("link.vrn"), "h", "");
  EXPECT_EQ(this->engine.SaveNew(), 0);
  EXPECT_EQ(this->engine.LastError(), EEXIST);
  EXPECT_FALSE(std::filesystem::exists(this->dir.File("elsewhere.vrn")));
  EXPECT_EQ(FolderEntries(this->dir.path()), 2u) << "a temporary was left";
}

TYPED_TEST(FileLayerSaveTest, NamesUpToTheLongestAFolderTakesCanBeSavedAgain) {
  for (const size_t length : {200u, 234u, 235u, 250u, 255u}) {
    const std::string path = this->dir.File(std::string(length - 4, 'n') + ".vrn");
    this->engine.Create(path, "h", "");
    ASSERT_EQ(this->engine.Save(), 1) << length << ": " << std::strerror(this->engine.LastError());
    this->engine.AppendRecord();
    EXPECT_EQ(this->engine.Save(), 1) << length << ": " << std::strerror(this->engine.LastError());
    EXPECT_EQ(ReadFile(path), FingerprintLine() + "h\r\n\r\n");
    EXPECT_EQ(FolderEntries(this->dir.path()), 1u) << length << ": a temporary was left";
    std::filesystem::remove(path);
  }
}

TYPED_TEST(FileLayerSaveTest, AFileNoOneMayWriteOpensAndIsNeverReplaced) {
  ASSERT_EQ(this->OpenLines({"h", "kept"}), 1);
  const std::string path = this->dir.File("db.vrn");
  const std::string before = ReadFile(path);
  const UnwritableFile file(path);
  if (!file.Unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable for this user";
  recorddb::Engine reader(this->env);
  ASSERT_EQ(reader.Open(path, ""), 1);
  EXPECT_EQ(reader.RecordCount(), 1);
  reader.SelectRecord(1);
  reader.SetField(1, "changed");
  EXPECT_EQ(reader.Save(), 0);
  EXPECT_EQ(reader.LastError(), file.Refusal());
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(file.Unwritable()) << "the refused save made the file writable";
  EXPECT_EQ(Names(this->dir.path()), std::vector<std::string>{"db.vrn"});
}

// Another holder waits, by any spelling of the file's name, and is told so
// after a second; the lock passes on when the first holder lets go.
TYPED_TEST(FileLayerSaveTest, ASecondHolderOfTheLockWaitsIsToldAndTakesItWhenTheFirstLetsGo) {
  ASSERT_EQ(this->OpenLines({"h", "old"}), 1);
  const std::string path = this->dir.File("db.vrn");
  std::optional<recorddb::fs::FileLock> holder(std::in_place);
  ASSERT_EQ(holder->Acquire(path, nullptr, recorddb::fs::Links::kFollow, this->env), 0);
  ASSERT_TRUE(holder->held());

  // The other holder plays another process, with an environment of its own.
  testing_support::SystemEnv otherEnv;
  FaultPlan otherPlan;
  TypeParam::Prepare(otherEnv, otherPlan);
  std::atomic<bool> told = false;
  std::atomic<bool> held = false;
  std::thread other([&] {
    recorddb::fs::FileLock lock;
    EXPECT_EQ(lock.Acquire(testing_support::OtherSpelling(path), [&] { told = true; }, recorddb::fs::Links::kFollow,
                           otherEnv),
              0);
    held = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(told);
  EXPECT_FALSE(held);
  holder.reset();
  other.join();
  EXPECT_TRUE(held);
}

}  // namespace
