// SPDX-License-Identifier: Apache-2.0
// The user's settings: a value kept and read again by another store, the
// others kept when one changes, and files that hold no settings or are a
// link, which are read as none and never written through.
#include "userstore/settings_store.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "recorddb/fault_injection_env.hpp"
#include "recorddb/fault_plan.hpp"
#include "temp_files.hpp"

namespace {

using userstore::SettingsStore;

// A new store for each call leaves the file as the only link between them. Set returns 0 on
// success, while Get answers with an empty text both for a missing file and for a missing name.
TEST(SettingsStoreTest, AValueIsKeptForTheNextStoreWithTheOthers) {
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.vrn");
  EXPECT_EQ(SettingsStore(file).Get("zoom"), "") << "no file yet";
  EXPECT_EQ(SettingsStore(file).Set("zoom", "150"), 0);
  EXPECT_EQ(SettingsStore(file).Set("other", "\xB3\xC9"), 0);  // 成
  EXPECT_EQ(SettingsStore(file).Set("zoom", "200"), 0);
  const SettingsStore again(file);
  EXPECT_EQ(again.Get("zoom"), "200");
  EXPECT_EQ(again.Get("other"), "\xB3\xC9");
  EXPECT_EQ(again.Get("missing"), "");
}

TEST(SettingsStoreTest, AFileOfNoSettingsReadsAsNoneAndIsReplacedBySettings) {
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.vrn");
  // This looks like a setting but is not in the store's format, so Get must give nothing rather
  // than 150.
  testing_support::WriteFile(file, "zoom=150\n");
  EXPECT_EQ(SettingsStore(file).Get("zoom"), "");
  EXPECT_EQ(SettingsStore(file).Set("zoom", "120"), 0);
  EXPECT_EQ(SettingsStore(file).Get("zoom"), "120");
}

TEST(SettingsStoreTest, ALinkAtTheNameIsNeitherReadNorWrittenThrough) {
  testing_support::TempDir dir;
  testing_support::TempDir elsewhere;
  const std::string file = dir.File("settings.vrn");
  const std::string target = elsewhere.File("other.vrn");
  // The target holds real settings, so an empty zoom below shows that the link was not followed,
  // not that the target had nothing to read.
  ASSERT_EQ(SettingsStore(target).Set("zoom", "150"), 0);
  const std::string before = testing_support::ReadFile(target);
  std::error_code error;
  std::filesystem::create_symlink(target, file, error);
  if (error) GTEST_SKIP() << "this system makes no symbolic link here: " << error.message();
  EXPECT_EQ(SettingsStore(file).Get("zoom"), "");
  EXPECT_NE(SettingsStore(file).Set("zoom", "200"), 0);
  EXPECT_EQ(testing_support::ReadFile(target), before);
  // A save that renamed a new file over the name would leave the target as it was but replace the
  // link.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST(SettingsStoreTest, ASaveThatFailsPartWayLeavesTheValueBefore) {
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.vrn");
  // env follows later changes to plan, which is how the faults are switched on and off below; plan
  // is declared first and so outlives env.
  recorddb::fs::FaultPlan plan;
  const std::unique_ptr<recorddb::Env> env = recorddb::NewFaultInjectionEnv(plan);
  SettingsStore store(file, *env);
  ASSERT_EQ(store.Set("zoom", "150"), 0);
  plan.FailWritesAfter(3, ENOSPC);
  EXPECT_EQ(store.Set("zoom", "200"), ENOSPC);
  plan = recorddb::fs::FaultPlan();
  // A fresh store without env reads what the file holds, not what store may have in memory.
  EXPECT_EQ(SettingsStore(file).Get("zoom"), "150");
}

}  // namespace
