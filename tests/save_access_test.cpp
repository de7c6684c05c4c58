// SPDX-License-Identifier: Apache-2.0
// Who may read and own what a save writes on POSIX systems: the temporary
// before its first byte, a file that vanished after its load, a new file
// that another user made first, and saves where the system lacks O_TMPFILE
// or /proc. A new file made once and never over a link, on every system, is
// tested in file_layer_save_test.cpp.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "codec/gb18030.hpp"
#include "posix_calls_scope.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/recorddb.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;
using testing_support::FingerprintLine;
using testing_support::PosixCallsScope;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Real files in a temporary folder are saved by the engine while single POSIX calls are swapped
// for wrappers that record what they see or fail as a lesser system would. A test prepares the
// file, its mode and its owner first, installs the wrappers in a PosixCallsScope just around the
// save, then checks mode, owner, group, bytes and leftover folder entries. The wrappers capture
// nothing, so what they record goes into the globals modeAtFirstWrite and renamedFrom, which a
// test resets before each save. Tests that change owners are skipped unless run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kDaemonGroup = 1;

// The result starts zeroed, so a failed call is reported by the EXPECT and the caller goes on with
// mode, owner and group 0.
struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// Counts direct entries only, whatever their names, so a forgotten temporary shows up without the
// test knowing what it was called.
size_t FolderEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  // umask sets the new mask and returns the old one in a single call. The mask belongs to the
  // whole process, so it would leak into later tests if it were not put back.
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }

 private:
  mode_t old_;
};

// The mode of the file that the first write of a save went to.
mode_t modeAtFirstWrite = 0;

ssize_t RecordingWrite(int fd, const void* data, size_t size) {
  struct stat info {};
  // Zero stands for "nothing recorded yet", so later writes leave the first mode alone. The mode
  // is read through the descriptor because an unnamed temporary has no path to ask about.
  if (modeAtFirstWrite == 0 && ::fstat(fd, &info) == 0) modeAtFirstWrite = info.st_mode & 07777;
  return ::write(fd, data, size);
}

// A file system without O_TMPFILE (NFS, CIFS, most FUSE systems).
int OpenWithoutUnnamedFiles(const char* path, int flags, mode_t mode) {
  // O_TMPFILE contains the bits of O_DIRECTORY, so all of its bits must be compared. A plain
  // non-zero test would also refuse the opening of a folder.
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(path, flags, mode);
}

// A system without /proc mounted: the link through /proc/self/fd fails.
int LinkWithoutProc(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  if (std::strncmp(from, "/proc/", 6) == 0) {
    errno = ENOENT;
    return -1;
  }
  return ::linkat(fromFolder, from, toFolder, to, flags);
}

class SaveAccessTest : public EngineTest {};

TEST_F(SaveAccessTest, TheTemporaryIsNoMoreReadableThanTheFileBeforeItsFirstByte) {
  // Under this mask a file created with 0666 comes out as 0644, which is wider than 0600 and 0640
  // and also differs from 0604. A temporary made with default rights therefore fails every case.
  const UmaskScope umask(022);
  for (const bool unnamed : {true, false}) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
      // to_string prints the mode in decimal, so 0600 appears in the trace as 384.
      SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + " temporary, file mode " + std::to_string(mode));
      WriteFile(dir.File("db.vrn"), FingerprintLine() + "h\r\nsecret\r\n");
      ASSERT_EQ(::chmod(dir.File("db.vrn").c_str(), mode), 0);
      ASSERT_EQ(engine.Open(dir.File("db.vrn"), ""), 1);
      engine.SelectRecord(1);
      engine.SetField(1, "new secret");
      // Cleared for each case, or the mode recorded in the previous one would be compared again.
      modeAtFirstWrite = 0;
      {
        PosixCallsScope scope(env);
        scope.calls().write = RecordingWrite;
        if (!unnamed) scope.calls().open = OpenWithoutUnnamedFiles;
        ASSERT_EQ(engine.Save(), 1) << std::strerror(engine.LastError());
      }
      // Checked apart from the final mode, since a temporary narrowed only after its data was
      // written would still end up with the right mode.
      EXPECT_EQ(modeAtFirstWrite, mode);
      EXPECT_EQ(StatOf(dir.File("db.vrn")).st_mode & 07777, mode);
    }
  }
}

TEST_F(SaveAccessTest, AVanishedFileComesBackWithTheGroupItsLoadSawOrNarrowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a file a group of its choice";
  const struct {
    const char* name;
    bool groupRefused;  // this user may not give the file that group
    mode_t want;
    gid_t wantGroup;
  } kCases[] = {
      {"the group can be given", false, 0660, kDaemonGroup},
      {"the group is refused", true, 0600, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("shared.vrn");
    WriteFile(path, FingerprintLine() + "h\r\n");
    ASSERT_EQ(::chown(path.c_str(), 0, kDaemonGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_EQ(engine.Open(path, ""), 1);
    // Removed after the load, so the save finds no file to take mode and group from and has only
    // what the load saw.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    {
      PosixCallsScope scope(env);
      if (c.groupRefused) {
        scope.calls().fchown = [](int fd, uid_t owner, gid_t group) {
          // A group of -1 asks for no change and the process's own group may be given, so only a
          // foreign group is refused, as for a user without privileges.
          if (group != static_cast<gid_t>(-1) && group != ::getegid()) {
            errno = EPERM;
            return -1;
          }
          return ::fchown(fd, owner, group);
        };
      }
      ASSERT_EQ(engine.Save(), 1) << std::strerror(engine.LastError());
    }
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_mode & 07777, c.want);
    EXPECT_EQ(info.st_gid, c.wantGroup);
  }
}

TEST_F(SaveAccessTest, ANewFileIsNeverAdoptedFromWhoeverMadeTheNameFirst) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to play the other user's file";
  const UmaskScope umask(022);
  const std::string path = dir.File("x.vrn");
  const std::string theirs = "another user's file";
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replacing (--force)" : "creating");
    // The literal is split because a hex escape takes every hex digit that follows, and "\x01b"
    // would be the single byte 0x1B.
    engine.Create(path, "a\x01" "b", "pw");
    // Made while the password was read.
    WriteFile(path, theirs);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    if (!replace) {
      EXPECT_EQ(engine.SaveNew(), 0);
      // EEXIST tells that the name was taken, and the checks below show that the other file kept
      // its bytes and owner.
      EXPECT_EQ(engine.LastError(), EEXIST);
      EXPECT_EQ(ReadFile(path), theirs);
      EXPECT_EQ(StatOf(path).st_uid, kNobody);
      EXPECT_EQ(FolderEntries(dir.path()), 1u) << "a temporary was left";
      // The refused file stays in the folder, and the replacing round writes over it and sets its
      // owner and mode again.
      continue;
    }
    ASSERT_EQ(engine.Save(), 1);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, ::geteuid()) << "the new database went to the name's maker";
    // 0666 without the bits of mask 022 gives 0644, while the file being replaced had 0666.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "the new database took the maker's mode";
  }
}

TEST_F(SaveAccessTest, SavesWorkWithoutProcOrUnnamedFiles) {
  const struct {
    const char* name;
    void (*install)(recorddb::fs::PosixCalls&);
  } kSystems[] = {
      {"no /proc", [](auto& c) { c.linkat = LinkWithoutProc; }},
      {"no O_TMPFILE", [](auto& c) { c.open = OpenWithoutUnnamedFiles; }},
      {"neither", [](auto& c) {
         c.linkat = LinkWithoutProc;
         c.open = OpenWithoutUnnamedFiles;
       }},
  };
  for (const auto& system : kSystems) {
    SCOPED_TRACE(system.name);
    ASSERT_EQ(OpenLines({"h", "old"}), 1);
    engine.SelectRecord(1);
    engine.SetField(1, "new");
    std::string wanted;
    // Taken before the wrappers go in, so the expected bytes come from the engine's state and not
    // from the save under test.
    ASSERT_TRUE(engine.StoredContents(wanted));
    PosixCallsScope scope(env);
    system.install(scope.calls());
    EXPECT_EQ(engine.Save(), 1) << std::strerror(engine.LastError());
    EXPECT_EQ(ReadFile(dir.File("db.vrn")), wanted);
    engine.Create(dir.File("fresh.vrn"), "h", "");
    EXPECT_EQ(engine.SaveNew(), 1) << std::strerror(engine.LastError());
    EXPECT_EQ(ReadFile(dir.File("fresh.vrn")), FingerprintLine() + "h\r\n");
    // The two entries are db.vrn and fresh.vrn.
    EXPECT_EQ(FolderEntries(dir.path()), 2u) << "a temporary was left";
    // Left in place, it would make SaveNew fail with EEXIST in the next round.
    std::filesystem::remove(dir.File("fresh.vrn"));
  }
  // A folder that is missing is still named as such.
  PosixCallsScope scope(env);
  // The wrapper's own failure is ENOENT too, so a way round the missing /proc must still end in
  // the error of the missing folder.
  scope.calls().linkat = LinkWithoutProc;
  engine.Create(dir.File("no-such-folder/db.vrn"), "h", "");
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), ENOENT);
}

// Whether bytes are valid UTF-8 (the codec's conversion accepts them).
bool ValidUtf8(const std::string& bytes) { return codec::Utf8ToGb18030(bytes).has_value(); }

std::string renamedFrom;

TEST_F(SaveAccessTest, ALongNameIsCutBetweenCharactersInItsTemporarysName) {
  // 83 characters of 3 bytes plus ".vrn" make 253 bytes, and the shifts lengthen that to 254 and
  // 255, the longest name common file systems take. A temporary name that adds anything must
  // therefore cut this one. Each shift also moves the character boundaries by one byte, so a cut
  // at a fixed byte count would split a character in two of the three rounds.
  std::string name;
  for (int i = 0; i < 83; ++i) name += "汉";  // 249 bytes of 3-byte characters
  name += ".vrn";
  for (size_t shift = 0; shift < 3; ++shift) {
    const std::string path = dir.File(std::string(shift, 'a') + name);
    engine.Create(path, "h", "");
    // Cleared so that a name from the round before is not judged again.
    renamedFrom.clear();
    {
      PosixCallsScope scope(env);
      scope.calls().rename = [](const char* from, const char* to) {
        renamedFrom = std::filesystem::path(from).filename().string();
        return ::rename(from, to);
      };
      ASSERT_EQ(engine.Save(), 1) << std::strerror(engine.LastError());
    }
    EXPECT_TRUE(ValidUtf8(renamedFrom)) << renamedFrom;
    EXPECT_LE(renamedFrom.size(), 255u);
    std::filesystem::remove(path);
  }
}

TEST(SaveCauses, TheFileLayersOwnResultIsNoCauseOfTheEngine) {
  // An equal value would let one number mean both a file layer result and an engine cause. The
  // list is written by hand, so a new cause is compared only once it is added here.
  for (const int32_t cause : {kDbNotADatabase, kDbWrongPassword, kDbEmptyFile, kDbUnstorableValue, kDbSaveBlocked,
                              kDbNotOpen, kDbSaveUnconfirmed}) {
    EXPECT_NE(recorddb::fs::kReplacedUnconfirmed, cause);
  }
}

}  // namespace
