// SPDX-License-Identifier: Apache-2.0
// What a save keeps and what it refuses beyond the file's bytes, where only
// POSIX systems have it: ACLs and extended attributes, owners on file
// systems that have none, symbolic links in sticky folders, and the POSIX
// calls (link, owner, mode, the folder's sync) that fail before and after
// the new file is in place. A failed write, sync or rename and names at the
// longest a folder takes are tested on every system in
// file_layer_save_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "posix_calls_scope.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;
using testing_support::FingerprintLine;
using testing_support::PosixCallsScope;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr uid_t kNobody = 65534;

// The error the failing call of a case gives.
int injected = 0;

template <typename... Args>
int Fail(Args...) {
  errno = injected;
  return -1;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// What getfacl prints for path, without its comment lines.
std::string Acl(const std::string& path) {
  const std::string out = path + ".acl";
  const std::string command = "getfacl --omit-header --numeric " + path + " >" + out + " 2>/dev/null";
  return std::system(command.c_str()) == 0 ? ReadFile(out) : "(getfacl failed)";
}

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class SaveKeepingTest : public EngineTest {
 protected:
  // Writes db.vrn with one record and opens it.
  std::string OpenDatabase() {
    const std::string path = dir.File("db.vrn");
    EXPECT_EQ(OpenLines({"h", "old"}), 1);
    engine.SelectRecord(1);
    return path;
  }
};

TEST_F(SaveKeepingTest, FailedCallsKeepTheOldFileUnlessTheFileSystemHasNoOwners) {
  const struct {
    const char* call;
    void (*install)(recorddb::fs::PosixCalls&);
    int error;
    int32_t saved;      // DbSave's result
    int32_t cause;      // DbLastError's
    bool newInPlace;    // the file holds the new contents
  } kCases[] = {
      {"linkat", [](auto& c) { c.linkat = Fail<int, const char*, int, const char*, int>; }, ENOSPC, 0, ENOSPC, false},
      {"fchown", [](auto& c) { c.fchown = Fail<int, uid_t, gid_t>; }, EIO, 0, EIO, false},
      // File systems without owners (FAT through FUSE) and users who may not give them.
      {"fchown", [](auto& c) { c.fchown = Fail<int, uid_t, gid_t>; }, ENOSYS, 1, 0, true},
      {"fchown", [](auto& c) { c.fchown = Fail<int, uid_t, gid_t>; }, EOPNOTSUPP, 1, 0, true},
      {"fchown", [](auto& c) { c.fchown = Fail<int, uid_t, gid_t>; }, EPERM, 1, 0, true},
      {"fchmod", [](auto& c) { c.fchmod = Fail<int, mode_t>; }, ENOSYS, 1, 0, true},
      {"fchmod", [](auto& c) { c.fchmod = Fail<int, mode_t>; }, EIO, 0, EIO, false},
      // The folder's sync comes after the rename: the new file is in place.
      {"fsync of the folder",
       [](auto& c) {
         c.fsync = [](int fd) {
           struct stat info {};
           return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? Fail() : ::fsync(fd);
         };
       },
       EIO, 0, kDbSaveUnconfirmed, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.call) + " fails with " + std::to_string(c.error));
    const std::string path = OpenDatabase();
    const std::string old = ReadFile(path);
    engine.SetField(1, "new");
    std::string wanted;
    ASSERT_TRUE(engine.StoredContents(wanted));
    {
      PosixCallsScope scope(env);
      injected = c.error;
      c.install(scope.calls());
      EXPECT_EQ(engine.Save(), c.saved);
    }
    EXPECT_EQ(engine.LastError(), c.cause);
    EXPECT_EQ(ReadFile(path), c.newInPlace ? wanted : old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary was left";
  }
}

TEST_F(SaveKeepingTest, AclsAndExtendedAttributesAreKeptAndAccessNeverWidens) {
  // The folder of the build runs on the file system under test; /tmp may be
  // a tmpfs without user attributes.
  TempDir here(std::filesystem::current_path());
  const std::string path = here.File("db.vrn");
  WriteFile(path, FingerprintLine() + "h\r\nold\r\n");
  ::chmod(path.c_str(), 0640);
  if (!Shell("setfacl -m u:" + std::to_string(kNobody) + ":rw,g::r " + path) ||
      ::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "no setfacl, or the file system of " << here.path() << " has no ACLs or user attributes";
  }
  const std::string acl = Acl(path);
  const mode_t mode = ModeOf(path);
  ASSERT_EQ(engine.Open(path, ""), 1);
  engine.SetField(1, "new");
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(Acl(path), acl);
  EXPECT_EQ(ModeOf(path), mode) << "the group bits show the ACL's mask";
  char note[8] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.note", note, sizeof note), 4);
  EXPECT_STREQ(note, "kept");

  // A folder's default ACL gives new files more than the old file had.
  const std::string plain = here.File("plain.vrn");
  WriteFile(plain, FingerprintLine() + "h\r\n");
  ::chmod(plain.c_str(), 0600);
  ASSERT_TRUE(Shell("setfacl -d -m u:" + std::to_string(kNobody) + ":rw " + here.path().string()));
  const std::string plainAcl = Acl(plain);
  ASSERT_EQ(engine.Open(plain, ""), 1);
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(Acl(plain), plainAcl);
  EXPECT_EQ(ModeOf(plain), 0600u);
}

TEST_F(SaveKeepingTest, ALinkInAStickyFolderIsFollowedOnlyWhereTheKernelWouldFollowIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a folder and a link to another user";
  const struct {
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  } kCases[] = {{0, kNobody, false}, {0, 0, true}, {kNobody, kNobody, true}, {kNobody, 0, true}};
  const std::string secret = dir.File("secret");
  const std::string sticky = dir.File("sticky");
  const std::string link = sticky + "/x.vrn";
  for (const auto& c : kCases) {
    SCOPED_TRACE("folder of " + std::to_string(c.folderOwner) + ", link of " + std::to_string(c.linkOwner));
    WriteFile(secret, "secret\n");
    std::filesystem::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_EQ(::chown(sticky.c_str(), c.folderOwner, c.folderOwner), 0);
    std::filesystem::create_symlink(secret, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    engine.Create(link, "h", "");
    EXPECT_EQ(engine.Save(), c.followed ? 1 : 0);
    EXPECT_EQ(engine.LastError(), c.followed ? 0 : EACCES);
    EXPECT_EQ(engine.LastStatus().call(), c.followed ? "" : "follow link");
    EXPECT_EQ(engine.LastStatus().path(), c.followed ? "" : link);
    EXPECT_EQ(ReadFile(secret), c.followed ? FingerprintLine() + "h\r\n" : "secret\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::remove_all(sticky);
  }
}

}  // namespace
