// SPDX-License-Identifier: Apache-2.0
// The user's data folder: made for the user alone where XDG_DATA_HOME or
// HOME places it, and a failure told apart from a missing home.
#include "userstore/user_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "recorddb/fault_injection_env.hpp"
#include "temp_files.hpp"

#ifndef _WIN32
#include <sys/stat.h>

namespace {

// Sets (or, with nullopt, unsets) a variable until the scope ends.
class Variable {
 public:
  Variable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Variable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, IsMadeWithItsMissingParentsForTheUserAlone) {
  testing_support::TempDir dir;
  const Variable dataHome("XDG_DATA_HOME", dir.File("a/b"));
  int error = -2;
  const std::string folder = userstore::UserDataFolder(error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(folder, dir.File("a/b/chengyu"));
  for (const char* made : {"a", "a/b", "a/b/chengyu"}) {
    struct stat info {};
    ASSERT_EQ(::stat(dir.File(made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
  }
  // A folder that is there already keeps its mode.
  ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
  EXPECT_EQ(userstore::UserDataFolder(error), folder);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST(UserDataFolder, AFolderThatCannotBeMadeIsNotAMissingHome) {
  {
    const Variable dataHome("XDG_DATA_HOME", std::string("/proc/nonexist"));
    int error = 0;
    EXPECT_EQ(userstore::UserDataFolder(error), "");
    EXPECT_NE(error, 0);
    EXPECT_NE(error, userstore::kNoHome);
  }
  const Variable dataHome("XDG_DATA_HOME", std::nullopt);
  const Variable home("HOME", std::nullopt);
  int error = 0;
  EXPECT_EQ(userstore::UserDataFolder(error), "");
  EXPECT_EQ(error, userstore::kNoHome);
}

// The folder, its set-aside files and their stamps are made and read
// through the environment given: its failures are the store's.
TEST(UserDataFolder, EveryFileCallGoesThroughTheEnvironment) {
  testing_support::TempDir dir;
  const Variable dataHome("XDG_DATA_HOME", dir.File("home"));
  recorddb::fs::FaultPlan plan;
  const std::unique_ptr<recorddb::Env> env = recorddb::NewFaultInjectionEnv(plan);
  plan.Counting({"mkdir"}).FailCall(1, EROFS);
  int error = 0;
  EXPECT_EQ(userstore::UserDataFolder(error, *env), "");
  EXPECT_EQ(error, EROFS);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/chengyu")));

  plan = recorddb::fs::FaultPlan();
  const std::string folder = userstore::UserDataFolder(error, *env);
  ASSERT_EQ(error, 0);
  const std::string list = userstore::InFolder(folder, "favourites.vrn");
  testing_support::WriteFile(list, "list");
  testing_support::WriteFile(list + ".damaged-1", "set aside");
  std::filesystem::create_directory(list + ".damaged-2");
  EXPECT_EQ(userstore::FilesNamedAfter(list, ".damaged-", *env), std::vector<std::string>{list + ".damaged-1"});
  userstore::FileStamp stamp;
  ASSERT_TRUE(userstore::StampOf(list, stamp, *env));
  EXPECT_EQ(stamp.size, 4u);

  plan = recorddb::fs::FaultPlan().Counting({"listFolder"}).FailCall(0, EIO);
  EXPECT_TRUE(userstore::FilesNamedAfter(list, ".damaged-", *env).empty());
  plan = recorddb::fs::FaultPlan().Counting({"stat"}).FailCall(0, EIO);
  EXPECT_FALSE(userstore::StampOf(list, stamp, *env));
}

}  // namespace
#endif
