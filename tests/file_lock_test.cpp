// SPDX-License-Identifier: Apache-2.0
// The lock on a database file across saves that replace the file: a waiter
// follows the file now in place, and is told of its wait once a second has
// passed since it began, however often the file was replaced meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "recorddb/env.hpp"
#include "temp_files.hpp"

namespace {

using recorddb::fs::FileLock;

TEST(FileLockTest, AWaitIsToldAfterASecondInTotalAcrossReplacedFiles) {
  testing_support::TempDir dir;
  const std::string path = dir.File("db.vrn");
  testing_support::WriteFile(path, "old");
  std::optional<FileLock> first(std::in_place);
  ASSERT_EQ(first->Acquire(path, nullptr), 0);

  std::atomic<bool> told{false};
  std::atomic<bool> held{false};
  std::thread waiter([&] {
    FileLock lock;
    EXPECT_EQ(lock.Acquire(path, [&told] { told = true; }), 0);
    held = true;
  });
  // 0.8 s on: a save replaces the file and holds the new one's lock another
  // 0.8 s, more than a second in all, yet less than one on the new file.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  testing_support::WriteFile(dir.File("new"), "new");
  std::filesystem::rename(dir.File("new"), path);
  std::optional<FileLock> second(std::in_place);
  ASSERT_EQ(second->Acquire(path, nullptr), 0);
  first.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(held) << "the waiter took the lock of the replaced file";
  second.reset();
  waiter.join();
  EXPECT_TRUE(held);
  EXPECT_TRUE(told) << "a wait of 1.6 s was not told";
}

}  // namespace
