// SPDX-License-Identifier: Apache-2.0
// The user's lists against a hostile folder, a full or read-only disk and a
// careless administrator: links at the list's name, damaged files that
// cannot be replaced, a damaged file larger than the memory allowed, and
// the modes and owners that saves keep.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "recorddb/file_system.hpp"
#include "temp_files.hpp"
#include "test_support.hpp"
#include "userstore/idiom_store.hpp"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix_calls_scope.hpp"
#endif

namespace {

using testing_support::Gbk;
using userstore::IdiomStore;
using userstore::StoreNotice;

// The files in folder that hold a list's set-aside bytes.
std::vector<std::string> SetAsideFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) names.push_back(entry.path().string());
  }
  return names;
}

std::vector<std::string> Idioms(IdiomStore& store) {
  std::vector<std::string> idioms;
  for (const userstore::StoredIdiom& entry : store.List()) idioms.push_back(entry.idiom);
  return idioms;
}

class HostileFilesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string file = dir.File("favourites.vrn");
  const std::string a = Gbk("画蛇添足");
  const std::string b = Gbk("守株待兔");
  const std::string c = Gbk("对牛弹琴");
};

TEST_F(HostileFilesTest, ALinkAtTheListsNameIsRefusedAndNothingIsReadWrittenOrCopied) {
  testing_support::TempDir elsewhere;
  const std::string secret = elsewhere.File("private");
  const std::string missing = elsewhere.File("missing");
  testing_support::WriteFile(secret, "private bytes of the same user");
#ifndef _WIN32
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
#endif
  for (const std::string& target : {secret, missing}) {
    std::filesystem::remove(file);
    std::error_code error;
    std::filesystem::create_symlink(target, file, error);
    if (error) GTEST_SKIP() << "this system makes no symbolic link here: " << error.message();
    IdiomStore store(file, 0);
    EXPECT_TRUE(store.List().empty()) << target;
    EXPECT_FALSE(store.Add(a, 1)) << target;
    EXPECT_FALSE(store.Touch(b, 2)) << target;
    EXPECT_FALSE(store.Holds(a)) << target;
    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 4u) << target;
    for (const StoreNotice& notice : notices) EXPECT_EQ(notice.kind, StoreNotice::kLink) << target;
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << target;
    EXPECT_TRUE(SetAsideFiles(dir.path()).empty()) << target;
  }
  EXPECT_EQ(testing_support::ReadFile(secret), "private bytes of the same user");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(std::filesystem::directory_iterator(elsewhere.path())->path().filename(), "private");
#ifndef _WIN32
  struct stat info {};
  ASSERT_EQ(::stat(secret.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
#endif
}

TEST_F(HostileFilesTest, ABadEntryIsDroppedAloneOnceACopyOfTheFileIsKept) {
  // a twice (no save writes that: its last place wins), an empty idiom and
  // a time that is no number.
  const std::string bytes = testing_support::FingerprintLine() + "idiom\x01time\r\n" + a + "\x01" "1\r\n\x01" "2\r\n" +
                            b + "\x01soon\r\n" + c + "\x01" "3\r\n" + a + "\x01" "4\r\n";
  testing_support::WriteFile(file, bytes);
  IdiomStore store(file, 0);
  EXPECT_EQ(Idioms(store), (std::vector<std::string>{c, a}));
  std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::kCopiedAside);
  EXPECT_EQ(notices[0].dropped, 2u);
  EXPECT_TRUE(notices[0].replaced);
  EXPECT_EQ(testing_support::ReadFile(notices[0].setAsideAs), bytes);
  EXPECT_EQ(store.List()[1].time, 4);
  EXPECT_TRUE(store.TakeNotices().empty());
#ifndef _WIN32
  struct stat info {};
  ASSERT_EQ(::stat(notices[0].setAsideAs.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
#endif
}

#ifndef _WIN32
// The list whose file the faults below are about.
std::string gList;

// Whether an exclusive create meets a name taken: the kernel says EEXIST
// before anything else.
bool ExclusiveOnTakenName(const char* path, int flags) {
  struct stat taken {};
  if ((flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL) || ::lstat(path, &taken) != 0) return false;
  errno = EEXIST;
  return true;
}

// A file system mounted read-only: nothing is created, written or linked.
int ReadOnlyOpen(const char* path, int flags, mode_t mode) {
  if (ExclusiveOnTakenName(path, flags)) return -1;
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EROFS;
    return -1;
  }
  return ::open(path, flags, mode);
}
int ReadOnlyLink(int, const char*, int, const char*, int) {
  errno = EROFS;
  return -1;
}

// The list's file belongs to another user and this one may not write it:
// the folder is the user's, but no hard link to the file may be made
// (fs.protected_hardlinks) and it cannot be opened for writing.
int ForeignFileOpen(const char* path, int flags, mode_t mode) {
  if (ExclusiveOnTakenName(path, flags)) return -1;
  if (path == gList && (flags & O_ACCMODE) != O_RDONLY) {
    errno = EACCES;
    return -1;
  }
  return ::open(path, flags, mode);
}
int ForeignFileLink(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  if (from == gList) {
    errno = EPERM;
    return -1;
  }
  return ::linkat(fromFolder, from, toFolder, to, flags);
}

TEST_F(HostileFilesTest, ADamagedListThatCannotBeReplacedIsSetAsideOnceAndSaysSo) {
  gList = file;
  const std::string damaged = "no list at all\r\n" + std::string(100000, 'x');
  {
    // A read-only place: nothing can be set aside, and the message says so.
    testing_support::WriteFile(file, damaged);
    testing_support::PosixCallsScope scope;
    scope.calls().open = ReadOnlyOpen;
    scope.calls().linkat = ReadOnlyLink;
    IdiomStore store(file, 0);
    for (int touch = 0; touch < 10; ++touch) {
      EXPECT_FALSE(store.Touch(a, touch));
      const std::vector<StoreNotice> notices = store.TakeNotices();
      ASSERT_EQ(notices.size(), 1u) << touch;
      EXPECT_EQ(notices[0].kind, StoreNotice::kCannotSetAside) << touch;
      EXPECT_EQ(notices[0].cause, EROFS) << touch;
    }
    EXPECT_TRUE(SetAsideFiles(dir.path()).empty());
    EXPECT_EQ(testing_support::ReadFile(file), damaged);
  }
  {
    // A file of another user's: one copy, then that copy is named again.
    testing_support::PosixCallsScope scope;
    scope.calls().open = ForeignFileOpen;
    scope.calls().linkat = ForeignFileLink;
    IdiomStore store(file, 0);
    std::string kept;
    for (int touch = 0; touch < 10; ++touch) {
      EXPECT_FALSE(store.Touch(a, touch));
      const std::vector<StoreNotice> notices = store.TakeNotices();
      ASSERT_EQ(notices.size(), 2u) << touch;
      EXPECT_EQ(notices[0].kind, touch == 0 ? StoreNotice::kCopiedAside : StoreNotice::kKeptAside) << touch;
      EXPECT_FALSE(notices[0].replaced);
      if (touch == 0) kept = notices[0].setAsideAs;
      EXPECT_EQ(notices[0].setAsideAs, kept);
      EXPECT_EQ(notices[1].kind, StoreNotice::kCannotSave);
      EXPECT_EQ(notices[1].cause, EACCES);
    }
    EXPECT_EQ(SetAsideFiles(dir.path()), std::vector<std::string>{kept});
    EXPECT_EQ(testing_support::ReadFile(kept), damaged);
    EXPECT_EQ(testing_support::ReadFile(file), damaged);
  }
}

TEST_F(HostileFilesTest, AFullDiskWhileSettingAsideIsNamedAndLeavesTheFileAsItIs) {
  gList = file;
  testing_support::WriteFile(file, "no list");
  testing_support::PosixCallsScope scope;
  scope.calls().linkat = ForeignFileLink;
  recorddb::fs::InjectFaults(recorddb::fs::Faults{-1, 0, 2, ENOSPC});
  IdiomStore store(file, 0);
  const bool added = store.Add(a, 1);
  recorddb::fs::InjectFaults({});
  EXPECT_FALSE(added);
  const std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::kCannotSetAside);
  EXPECT_EQ(notices[0].cause, ENOSPC);
  EXPECT_TRUE(SetAsideFiles(dir.path()).empty());
  EXPECT_EQ(testing_support::ReadFile(file), "no list");
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(HostileFilesTest, SavesKeepTheListsModeOwnerAndGroup) {
  const mode_t mask = ::umask(022);
  IdiomStore store(file, 0);
  ASSERT_TRUE(store.Add(a, 1));
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(store.Add(b, 2));
  EXPECT_EQ(ModeOf(file), 0600u);
  if (::geteuid() == 0) {
    // The user's list, changed once by root, stays the user's.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(store.Add(c, 3));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  // A damaged list renamed aside is followed by a fresh one with its mode.
  testing_support::WriteFile(file, "garbage");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(store.Add(a, 4));
  const std::vector<StoreNotice> notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::kMovedAside);
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(testing_support::ReadFile(notices[0].setAsideAs), "garbage");
  ::umask(mask);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A damaged list of 1 GiB where no hard link can be made, set aside by a
// process allowed 256 MiB of memory: the copy is streamed.
TEST_F(HostileFilesTest, ADamagedListLargerThanTheMemoryAllowedIsCopiedAsideAPieceAtATime) {
  constexpr off_t kSize = off_t{1} << 30;
  testing_support::WriteFile(file, "no list\r\n");
  ASSERT_EQ(::truncate(file.c_str(), kSize), 0);
  gList = file;
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{256u << 20, 256u << 20};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    testing_support::PosixCallsScope scope;
    scope.calls().linkat = ForeignFileLink;
    IdiomStore store(file, 0);
    const bool added = store.Add("x", 1);
    const std::vector<StoreNotice> notices = store.TakeNotices();
    const bool copied = notices.size() == 1 && notices[0].kind == StoreNotice::kCopiedAside &&
                        std::filesystem::file_size(notices[0].setAsideAs) == static_cast<uintmax_t>(kSize);
    ::_exit(added && copied ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  const std::vector<std::string> aside = SetAsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(aside[0]), static_cast<uintmax_t>(kSize));
  EXPECT_EQ(ModeOf(aside[0]), 0600u);
}
#endif
#endif

}  // namespace
