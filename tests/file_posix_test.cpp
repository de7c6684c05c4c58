// SPDX-License-Identifier: Apache-2.0
// The database file where only POSIX systems give the means to test it: a
// file size limit that stops a save part way, permission bits, owners and
// groups kept, and a file the user may not write, told from a folder the
// user may not write. What every system promises is tested in
// file_layer_test.cpp, file_layer_save_test.cpp and power_cut_test.cpp.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "test_support.hpp"

namespace {

using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

size_t FolderEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class FilePosixTest : public testing_support::EngineTest {};

TEST_F(FilePosixTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  engine.SelectRecord(1);
  engine.SetField(1, std::string(256 * 1024, 'x'));

  // A file size limit makes the write fail part way, as a full disk would.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const int32_t saved = engine.Save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  engine.Create(dir.File("missing-folder/db.vrn"), "h", "");
  EXPECT_EQ(engine.Save(), 0);
}

TEST_F(FilePosixTest, SaveKeepsThePermissionBits) {
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  ::chmod(dir.File("db.vrn").c_str(), 0640);
  ASSERT_EQ(engine.Save(), 1);
  struct stat info {};
  ::stat(dir.File("db.vrn").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Permission denied by the file itself and by its folder are told apart by
// the call that failed and its path.
TEST_F(FilePosixTest, AFileTheUserMayNotWriteIsNotReplaced) {
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(dir.File("db.vrn").c_str(), 0444);
  std::filesystem::create_directory(dir.File("locked"));
  ::chmod(dir.File("locked").c_str(), 0555);
  // Root may write any file, so the save runs as an ordinary user.
  const pid_t child = ::fork();
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    recorddb::Engine user;
    if (user.Open(dir.File("db.vrn"), "") != 1) ::_exit(11);
    user.SetField(1, "changed");
    if (user.Save() != 0) ::_exit(12);
    if (user.LastError() != EACCES) ::_exit(13);
    if (user.LastStatus().call() != "open" || user.LastStatus().path() != dir.File("db.vrn")) ::_exit(14);
    user.Create(dir.File("locked/new.vrn"), "h", "");
    if (user.Save() != 0 || user.LastError() != EACCES) ::_exit(15);
    ::_exit(user.LastStatus().call() == "open" && user.LastStatus().path() == dir.File("locked") ? 0 : 16);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to become, 11: cannot open, 12: saved, 13: another cause, "
                                       "14: not the file's open, 15: saved into the folder or another cause, "
                                       "16: not the folder's open";
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_EQ(FolderEntries(dir.path()), 2u);  // db.vrn and locked
  EXPECT_EQ(FolderEntries(dir.File("locked")), 0u);
}

TEST_F(FilePosixTest, ASaveKeepsOwnerGroupAndModeAndAVanishedFileItsMode) {
  WriteFile(dir.File("db.vrn"), FingerprintLine() + "h\r\n");
  ::chmod(dir.File("db.vrn").c_str(), 0640);
  ASSERT_EQ(engine.Open(dir.File("db.vrn"), ""), 1);
  ::unlink(dir.File("db.vrn").c_str());
  ASSERT_EQ(engine.Save(), 1);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("db.vrn").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  if (::getuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_EQ(::chown(dir.File("db.vrn").c_str(), 65534, 65534), 0);
  ::chmod(dir.File("db.vrn").c_str(), 0600);
  ASSERT_EQ(engine.Save(), 1);
  ASSERT_EQ(::stat(dir.File("db.vrn").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

}  // namespace
