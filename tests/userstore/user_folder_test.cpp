// SPDX-License-Identifier: Apache-2.0
// The user's data folder: made for the user alone where XDG_DATA_HOME or
// HOME places it, and a failure told apart from a missing home.
#include "userstore/user_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace
#endif
