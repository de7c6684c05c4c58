// SPDX-License-Identifier: Apache-2.0
// Loads and saves that fail: read errors part way, hostile first lines,
// content that shows a wrong password, and saves that must not replace a
// file, each with the cause DbLastError gives; and what a save keeps of the
// file it replaces: symbolic links, owner, group and mode.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "recorddb/byte_source.hpp"
#include "recorddb/file_system.hpp"
#include "test_support.hpp"

namespace {

using recorddb::fs::Faults;
using recorddb::fs::InjectFaults;
using testing_support::EngineTest;
using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Removes injected faults when a test ends, whatever happens in it.
class FaultScope {
 public:
  explicit FaultScope(const Faults& faults) { InjectFaults(faults); }
  // This clears all faults instead of putting back earlier ones, so scopes do not nest: the end of
  // an inner one would also end the faults of the outer.
  ~FaultScope() { InjectFaults(Faults{}); }
};

// Counts what lies directly in the folder, hidden names included, so a temporary left by a save
// shows up as one entry too many.
size_t FolderEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class FileFailureTest : public EngineTest {
 protected:
  // Opens known.vrn with two records, record 2 current.
  void OpenKnownTable() {
    // The literals are split after \x01 because a hex escape takes in every hex digit that
    // follows: "\x01f2" would be read as one escape. A failed ASSERT here leaves only this helper,
    // not the calling test.
    ASSERT_EQ(OpenLines({"f1\x01" "f2", "a\x01" "b", "c\x01" "d"}, "known.vrn"), 1);
    engine.SelectRecord(2);
    // Whatever the setup reported is dropped, so a test sees only the messages of the call it
    // makes next.
    messages.clear();
  }
};

TEST_F(FileFailureTest, AReadErrorAnywhereLeavesTheTableAndBlocksSaving) {
  std::string bigger = FingerprintLine();
  for (int i = 0; i < 5000; ++i) bigger += "line " + std::to_string(i) + "\r\n";
  WriteFile(dir.File("other.vrn"), bigger);
  // The error strikes before any byte, near the start, well inside the records (the lines alone
  // take 53,890 bytes), and one byte short of the end.
  for (const int64_t failAfter : {int64_t{0}, int64_t{6}, int64_t{15}, int64_t{20000}, static_cast<int64_t>(bigger.size()) - 1}) {
    OpenKnownTable();
    const std::string known = ReadFile(dir.File("known.vrn"));
    {
      // The first pair is the read limit and its error, the second the same for writes; -1 leaves
      // writes alone.
      const FaultScope faults({failAfter, EIO, -1, 0});
      EXPECT_EQ(engine.Open(dir.File("other.vrn"), ""), 0) << failAfter;
    }
    EXPECT_EQ(engine.LastError(), EIO);
    EXPECT_EQ(engine.RecordCount(), 2) << failAfter;
    EXPECT_EQ(engine.CurrentRecord(), 2);
    EXPECT_TRUE(messages.empty());
    // The table still shows the records of known.vrn, yet after the failed load Save must refuse
    // and leave both files as they were.
    EXPECT_EQ(engine.Save(), 0);
    EXPECT_EQ(engine.LastError(), kDbSaveBlocked);
    EXPECT_EQ(ReadFile(dir.File("known.vrn")), known);
    EXPECT_EQ(ReadFile(dir.File("other.vrn")), bigger);
  }
  // A whole load lifts the block.
  ASSERT_EQ(engine.Open(dir.File("other.vrn"), ""), 1);
  EXPECT_EQ(engine.RecordCount(), 4999);
  EXPECT_EQ(engine.Save(), 1);
}

// An endless first line without a line break.
class EndlessLine : public recorddb::ByteSource {
 public:
  // It fills every request and never reports an end or an error, so only a limit kept by the
  // loader itself can stop the load.
  std::ptrdiff_t Read(char* buffer, size_t size, int&) override {
    std::fill(buffer, buffer + size, 'x');
    delivered += size;
    return static_cast<std::ptrdiff_t>(size);
  }
  size_t delivered = 0;
};

TEST_F(FileFailureTest, TheFirstLineIsReadOnlyAsFarAsAFingerprintReaches) {
  EndlessLine source;
  EXPECT_EQ(engine.Load(source, dir.File("endless.vrn"), ""), 0);
  EXPECT_EQ(engine.LastError(), kDbNotADatabase);
  // The bound is loose on purpose: it leaves room for buffering and still fails if the loader goes
  // on looking for a line break.
  EXPECT_LT(source.delivered, 1024u * 1024u);
}

TEST_F(FileFailureTest, EachFailedOpenKeepsItsCause) {
  WriteFile(dir.File("empty.vrn"), "");
  WriteFile(dir.File("readme.vrn"), "# A README, not a database\r\nsome text\r\n");
  WriteFile(dir.File("other.vrn"), FingerprintLine("other") + "h\r\n");
  // A plain open of a pipe for reading waits for a writer, and none comes here. The engine has to
  // answer EINVAL instead of hanging.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  const struct { std::string name; int32_t cause; } kCases[] = {
      {"absent.vrn", ENOENT},     {"", ENOENT},
      {"empty.vrn", kDbEmptyFile}, {"readme.vrn", kDbNotADatabase},
      {"other.vrn", kDbWrongPassword}, {"pipe", EINVAL},
  };
  for (const auto& c : kCases) {
    const std::string name = c.name.empty() ? "" : dir.File(c.name);
    EXPECT_EQ(engine.Open(name, ""), 0) << c.name;
    EXPECT_EQ(engine.LastError(), c.cause) << c.name;
    // The engine's own causes concern the file itself; the system's name their call.
    EXPECT_EQ(engine.LastStatus().path(), name) << c.name;
    // ENOENT comes from looking the path up and EINVAL from opening it; the engine's own causes
    // name no system call.
    EXPECT_EQ(engine.LastStatus().call(), c.cause == ENOENT ? "stat" : c.cause == EINVAL ? "open" : "") << c.name;
  }
  EXPECT_EQ(engine.Open(dir.path().string(), ""), 0);
  EXPECT_EQ(engine.LastError(), EISDIR);
  EXPECT_EQ(engine.LastStatus().call(), "open");
  // The same file opens with its own password, and the success resets the cause to 0.
  EXPECT_EQ(engine.Open(dir.File("other.vrn"), "other"), 1);
  EXPECT_EQ(engine.LastError(), 0);
}

TEST_F(FileFailureTest, ContentThatShowsAWrongPasswordIsAMismatch) {
  // Each pair shares one fingerprint. The value's byte meets the byte where
  // the two keys differ and unscrambles to LF, written as the LF escape
  // token, under the wrong key.
  const struct { std::string saved; std::string tried; std::string value; } kCases[] = {
      {"abcdefgh1", "abcdefgh2", "abcdefgh\x09" "tail"},
      {"\xC3\xDC\xC2\xEB", "C\\Bk", "\x8A\x40 text"},  // 密码 and its 7-bit twin
  };
  // In the first pair the ninth key bytes, 0x31 and 0x32, differ by 0x03, and the value's ninth
  // byte 0x09 with those bits flipped is 0x0A, LF. In the second pair the key bytes differ by
  // 0x80, which turns 0x8A into 0x0A.
  for (const auto& c : kCases) {
    // With different fingerprints the first line alone would give the password away as wrong, and
    // the check of the content would never be reached.
    ASSERT_EQ(recorddb::PasswordFingerprint(c.saved), recorddb::PasswordFingerprint(c.tried));
    const std::string path = dir.File("locked.vrn");
    recorddb::Engine writer;
    writer.Create(path, "value", c.saved);
    writer.AppendRecord();
    writer.SetField(1, c.value);
    ASSERT_EQ(writer.Save(), 1);
    const std::string bytes = ReadFile(path);

    OpenKnownTable();
    EXPECT_EQ(engine.Open(path, c.tried), 0) << c.tried;
    EXPECT_EQ(engine.LastError(), kDbWrongPassword);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].errorIcon);
    // Unlike a read error, which leaves the earlier table in place, this mismatch leaves no
    // records, and the save that follows must not touch the file.
    EXPECT_EQ(engine.RecordCount(), 0);
    EXPECT_EQ(engine.Save(), 0);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(engine.Open(path, c.saved), 1);
    EXPECT_EQ(engine.GetField(1), c.value);
  }
}

TEST_F(FileFailureTest, EachFailedSaveKeepsItsCauseAndTheOldFile) {
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), kDbNotOpen);

  // The missing folder is reported by Save, and the path it names is the folder, not the file.
  engine.Create(dir.File("no-such-folder/db.vrn"), "h", "");
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), ENOENT);
  EXPECT_EQ(engine.LastStatus().call(), "open");
  EXPECT_EQ(engine.LastStatus().path(), dir.File("no-such-folder"));
  std::filesystem::create_directory(dir.File("a-folder"));
  engine.Create(dir.File("a-folder"), "h", "");
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), EISDIR);
  EXPECT_EQ(engine.LastStatus().call(), "open");
  EXPECT_EQ(engine.LastStatus().path(), dir.File("a-folder"));

  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  engine.SelectRecord(1);
  // The value is longer than the largest write limit below, so each of the three limits cuts the
  // save short.
  engine.SetField(1, std::string(100000, 'v'));
  for (const int64_t failAfter : {int64_t{0}, int64_t{10}, int64_t{50000}}) {
    {
      const FaultScope faults({-1, 0, failAfter, ENOSPC});
      EXPECT_EQ(engine.Save(), 0) << failAfter;
    }
    EXPECT_EQ(engine.LastError(), ENOSPC);
    // The temporary's write failed, not the file's.
    EXPECT_EQ(engine.LastStatus().call(), "write");
    // The temporary lies beside the file, and only the start of its name is fixed, so the path is
    // compared as a prefix.
    EXPECT_EQ(engine.LastStatus().path().rfind(dir.File(".db.vrn."), 0), 0u) << engine.LastStatus().path();
    EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
    EXPECT_EQ(FolderEntries(dir.path()), 2u);  // db.vrn and a-folder
  }
  // SetField takes the value, and it is Save that refuses a line feed without its carriage return.
  // Replacing the value is enough to make the next save succeed.
  engine.SetField(1, "lone\nLF");
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), kDbUnstorableValue);
  engine.SetField(1, "fine");
  EXPECT_EQ(engine.Save(), 1);
  EXPECT_EQ(engine.LastError(), 0);
  EXPECT_TRUE(engine.LastStatus().ok());
  EXPECT_EQ(engine.LastStatus().call(), "");
}

TEST_F(FileFailureTest, AClosedDatabaseLeavesNoFileToSaveOverAndNoPassword) {
  for (const char* failing : {"missing.vrn", "empty.vrn"}) {
    SCOPED_TRACE(failing);
    WriteFile(dir.File("empty.vrn"), "");
    engine.Create(dir.File("kept.vrn"), "h", "pw");
    engine.AppendRecord();
    ASSERT_EQ(engine.Save(), 1);
    const std::string kept = ReadFile(dir.File("kept.vrn"));
    engine.Close();
    // The open fails after a Close, so the cause below is kDbNotOpen, not the kDbSaveBlocked that
    // follows a failed load over an open table.
    EXPECT_EQ(engine.Open(dir.File(failing), ""), 0);
    EXPECT_EQ(engine.Save(), 0);
    EXPECT_EQ(engine.LastError(), kDbNotOpen);
    EXPECT_EQ(ReadFile(dir.File("kept.vrn")), kept);
    // "pw" was the right password for the closed file, so a result of 0 shows that it is no longer
    // held.
    EXPECT_EQ(engine.ChangePassword("pw", "other"), 0) << "the closed file's password is still in force";
  }
}

TEST_F(FileFailureTest, ASaveThroughSymbolicLinksWritesTheTargetAndKeepsTheLinks) {
  WriteFile(dir.File("real.vrn"), FingerprintLine() + "h\r\nold\r\n");
  std::filesystem::create_directory(dir.File("elsewhere"));
  std::filesystem::create_symlink("real.vrn", dir.File("link.vrn"));
  // Relative targets are resolved from the link's own folder, so this chain runs from
  // elsewhere/chain.vrn to link.vrn and on to real.vrn.
  std::filesystem::create_symlink("../link.vrn", dir.File("elsewhere/chain.vrn"));
  for (const char* name : {"link.vrn", "elsewhere/chain.vrn"}) {
    ASSERT_EQ(engine.Open(dir.File(name), ""), 1) << name;
    // Each round stores the name it was opened by, so the content of real.vrn proves that this
    // round's save reached it.
    engine.SetField(1, name);
    ASSERT_EQ(engine.Save(), 1) << name;
    EXPECT_EQ(ReadFile(dir.File("real.vrn")), FingerprintLine() + "h\r\n" + name + "\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.vrn")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("elsewhere/chain.vrn")));
    // The three are real.vrn, link.vrn and elsewhere; a temporary left behind would make a fourth.
    EXPECT_EQ(FolderEntries(dir.path()), 3u);
    EXPECT_EQ(FolderEntries(dir.File("elsewhere")), 1u);
  }
}

// Permission denied by the file itself and by its folder are told apart by
// the call that failed and its path.
TEST_F(FileFailureTest, AFileTheUserMayNotWriteIsNotReplaced) {
  // The folder is opened to everyone and only db.vrn is made read-only. Replacing the file by a
  // rename needs rights on the folder alone, so the engine has to respect the file's own mode for
  // this save to be refused.
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(dir.File("db.vrn").c_str(), 0444);
  // Here it is the other way round: the new file does not exist yet, so only the folder can
  // refuse.
  std::filesystem::create_directory(dir.File("locked"));
  ::chmod(dir.File("locked").c_str(), 0555);
  // Root may write any file, so the save runs as an ordinary user.
  const pid_t child = ::fork();
  // Test failures recorded in the child would not reach the parent, so each step has its own exit
  // code. _exit also keeps the child from running the parent's cleanup, such as that of the test
  // folder.
  if (child == 0) {
    // The group goes first, because once the user ID is given up the process may no longer change
    // its group.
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
  // A child killed by a signal has no exit code to read, so a normal exit is checked first.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to become, 11: cannot open, 12: saved, 13: another cause, "
                                       "14: not the file's open, 15: saved into the folder or another cause, "
                                       "16: not the folder's open";
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_EQ(FolderEntries(dir.path()), 2u);  // db.vrn and locked
  EXPECT_EQ(FolderEntries(dir.File("locked")), 0u);
}

TEST_F(FileFailureTest, ASaveKeepsOwnerGroupAndModeAndAVanishedFileItsMode) {
  WriteFile(dir.File("db.vrn"), FingerprintLine() + "h\r\n");
  ::chmod(dir.File("db.vrn").c_str(), 0640);
  ASSERT_EQ(engine.Open(dir.File("db.vrn"), ""), 1);
  ::unlink(dir.File("db.vrn").c_str());
  // The file is gone by now, so its mode can only come from what the engine kept when it opened
  // it.
  ASSERT_EQ(engine.Save(), 1);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("db.vrn").c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
  // sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // The skip ends the test here; the checks on the vanished file above have already run for every
  // user.
  if (::getuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_EQ(::chown(dir.File("db.vrn").c_str(), 65534, 65534), 0);
  ::chmod(dir.File("db.vrn").c_str(), 0600);
  // The save runs as root, so a replacement file would belong to root unless the save hands it to
  // the old owner and group.
  ASSERT_EQ(engine.Save(), 1);
  ASSERT_EQ(::stat(dir.File("db.vrn").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

}  // namespace
