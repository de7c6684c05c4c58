// SPDX-License-Identifier: Apache-2.0
// Loading and saving database files: every way DbOpen can fail and what each
// leaves behind, exact file bytes, round trips, and saves that must not
// destroy the file they replace.
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "recorddb/line_format.hpp"
#include "recorddb/scrambler.hpp"
#include "runtime/bytes.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;
using testing_support::FingerprintLine;
using testing_support::kErrorTitle;
using testing_support::ReadFile;
using testing_support::WriteFile;

const std::string kNoDatabaseFile = testing_support::Gbk("没有数据库文件\r\n请先新建一个数据库文件");
const std::string kPasswordMismatch = testing_support::Gbk("数据库密码不匹配!");

class FileTest : public EngineTest {
 protected:
  // Opens a known table so that failures can show what they leave alone.
  void OpenKnownTable() {
    ASSERT_EQ(OpenLines({"f1\x01" "f2", "a\x01" "b", "c\x01" "d"}, "known.vrn"), 1);
    engine.SelectRecord(2);
    messages.clear();
  }
  void ExpectKnownTableUnchanged() {
    EXPECT_EQ(engine.IsOpen(), 1);
    EXPECT_EQ(engine.RecordCount(), 2);
    EXPECT_EQ(engine.CurrentRecord(), 2);
    EXPECT_EQ(engine.Save(), 1);  // still saves to the file it came from
    EXPECT_EQ(ReadFile(dir.File("known.vrn")), FingerprintLine() + "f1\x01" "f2\r\na\x01" "b\r\nc\x01" "d\r\n");
  }
};

TEST_F(FileTest, MissingFileShowsTheMessageAndChangesNothing) {
  OpenKnownTable();
  for (const std::string& name : {std::string(), dir.File("absent.vrn")}) {
    messages.clear();
    EXPECT_EQ(engine.Open(name, ""), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, kErrorTitle);
    EXPECT_EQ(messages[0].text, kNoDatabaseFile);
    EXPECT_FALSE(messages[0].errorIcon);
    ExpectKnownTableUnchanged();
  }
}

TEST_F(FileTest, MissingFileBeforeAnyOpenLeavesAnOpenEmptyEngine) {
  EXPECT_EQ(engine.Open(dir.File("absent.vrn"), ""), 0);
  EXPECT_EQ(engine.IsOpen(), 1);
  EXPECT_EQ(engine.RecordCount(), 0);
}

TEST_F(FileTest, EmptyFileDirectoryAndPipeFailSilently) {
  OpenKnownTable();
  WriteFile(dir.File("empty.vrn"), "");
  EXPECT_EQ(engine.Open(dir.File("empty.vrn"), ""), 0);
  EXPECT_EQ(engine.Open(dir.path().string(), ""), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_EQ(engine.Open(dir.File("pipe"), ""), 0);
  EXPECT_TRUE(messages.empty());
  ExpectKnownTableUnchanged();
}

TEST_F(FileTest, WrongPasswordEmptiesTheTableAndBlocksSaving) {
  OpenKnownTable();
  const std::string locked = dir.File("locked.vrn");
  const std::string lockedBytes = FingerprintLine("pw") + DbScrambleLine("pw", "h") + "\r\n";
  WriteFile(locked, lockedBytes);
  EXPECT_EQ(engine.Open(locked, "wrong"), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, kErrorTitle);
  EXPECT_EQ(messages[0].text, kPasswordMismatch);
  EXPECT_TRUE(messages[0].errorIcon);
  EXPECT_EQ(engine.IsOpen(), 1);
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(ReadFile(locked), lockedBytes);
  // The previous password stays in force: the old one still changes it.
  EXPECT_EQ(engine.ChangePassword("", "new"), 1);
  // A successful open lifts the block.
  EXPECT_EQ(engine.Open(locked, "pw"), 1);
  EXPECT_EQ(engine.Save(), 1);
}

TEST_F(FileTest, FingerprintMustMatchOverItsWholeLength) {
  WriteFile(dir.File("db.vrn"), recorddb::PasswordFingerprint("") + " \r\nh\r\n");
  EXPECT_EQ(engine.Open(dir.File("db.vrn"), ""), 0);
  EXPECT_EQ(messages.size(), 1u);
}

// Makes a file unwritable for everyone, root included: read-only permission
// bits and, where the file system has it, the immutable flag.
class UnwritableFile {
 public:
  explicit UnwritableFile(const std::string& path) : path_(path) {
    ::chmod(path.c_str(), 0444);
    SetImmutable(true);
  }
  ~UnwritableFile() { SetImmutable(false); }
  bool Unwritable() const {
    const int fd = ::open(path_.c_str(), O_RDWR);
    if (fd >= 0) ::close(fd);
    return fd < 0;
  }

 private:
  void SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  std::string path_;
};

TEST_F(FileTest, ReadOnlyFileOpens) {
  ASSERT_EQ(OpenLines({"h", "r"}), 1);
  const UnwritableFile file(dir.File("db.vrn"));
  if (!file.Unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable for this user";
  recorddb::Engine reader;
  EXPECT_EQ(reader.Open(dir.File("db.vrn"), ""), 1);
  EXPECT_EQ(reader.RecordCount(), 1);
}

TEST_F(FileTest, LoadsEveryLineEndAndEdge) {
  const std::string fp = recorddb::PasswordFingerprint("");
  const struct { std::string bytes; int32_t records; int32_t current; std::vector<std::string> values; } kCases[] = {
      {fp, -1, 0, {}},
      {fp + "\r\n", -1, 0, {}},
      {fp + "\r\nh", 0, -1, {}},
      {fp + "\nh\na\rb\r\nc", 3, 1, {"a", "b", "c"}},
      {fp + "\rh\r\na\r\n\r\n", 2, 1, {"a", ""}},
      {fp + "\r\nh\na\n\rb", 3, 1, {"a", "", "b"}},
      {fp + std::string("\r\nh\r\na\0b", 8), 2, 1, {"a", "b"}},
  };
  for (const auto& c : kCases) {
    WriteFile(dir.File("edge.vrn"), c.bytes);
    recorddb::Engine e;
    ASSERT_EQ(e.Open(dir.File("edge.vrn"), ""), 1) << testing::PrintToString(c.bytes);
    if (c.records < 0) {
      EXPECT_EQ(e.RecordCount(), 0);
      EXPECT_EQ(e.FieldName(1), "");
      continue;
    }
    EXPECT_EQ(e.RecordCount(), c.records) << testing::PrintToString(c.bytes);
    EXPECT_EQ(e.CurrentRecord(), c.current);
    for (size_t i = 0; i < c.values.size(); ++i) {
      e.SelectRecord(static_cast<int32_t>(i + 1));
      EXPECT_EQ(e.GetField(1), c.values[i]) << testing::PrintToString(c.bytes) << " record " << i + 1;
    }
  }
}

TEST_F(FileTest, OnlyAFingerprintLineKeepsTheFieldCount) {
  ASSERT_EQ(OpenLines({"a\x01" "b\x01" "c", "1"}), 1);
  WriteFile(dir.File("bare.vrn"), FingerprintLine());
  EXPECT_EQ(engine.Open(dir.File("bare.vrn"), ""), 1);
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.FieldCount(), 0);
  // The stored count of 3 still shapes a new line: two separators.
  engine.AppendRecord();
  EXPECT_EQ(engine.CurrentRecord(), 0);
  engine.SelectRecord(0);
  EXPECT_EQ(engine.FieldName(3), "");
  EXPECT_EQ(engine.FieldCount(), 3);
}

TEST_F(FileTest, SaveWritesExactlyTheTableAndKeepsTheCursor) {
  ASSERT_EQ(OpenLines({"h\x01" "i", "", "a\x02" "b\x01" "c"}), 1);
  engine.SelectRecord(-1);
  EXPECT_EQ(engine.Save(), 1);
  EXPECT_EQ(engine.CurrentRecord(), -1);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\x01" "i\r\n\r\na\x02" "b\x01" "c\r\n");
}

TEST_F(FileTest, ScrambledRoundTripWithPasswordsAgreeingInEightBytes) {
  const std::string path = dir.File("s.vrn");
  engine.Create(path, "\xB3\xC9\xD3\xEF,pinyin", "abcdefgh1");  // 成语
  engine.AppendRecord();
  engine.SetField(1, "\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3");  // 画蛇添足
  engine.SetField(2, "hua she\r\ntian zu");
  ASSERT_EQ(engine.Save(), 1);
  const std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.substr(0, 15), FingerprintLine("abcdefgh1"));
  EXPECT_EQ(bytes.find("pinyin"), std::string::npos);  // the header row is scrambled too

  recorddb::Engine same;
  ASSERT_EQ(same.Open(path, "abcdefgh1"), 1);
  EXPECT_EQ(same.GetField(2), "hua she\r\ntian zu");
  EXPECT_EQ(same.FieldName(2), "pinyin");

  // A password that agrees in the first eight bytes passes the fingerprint
  // but unscrambles with its own key.
  recorddb::Engine other;
  ASSERT_EQ(other.Open(path, "abcdefgh2"), 1);
  EXPECT_EQ(other.RecordCount(), 1);
  const std::string storedHeader = bytes.substr(15, bytes.find("\r\n", 15) - 15);
  const std::string header = DbScrambleLine("abcdefgh2", storedHeader);
  EXPECT_EQ(other.FieldName(2), recorddb::DecodeValue(runtime::FieldView(header, 2, '\x01')));
  EXPECT_NE(other.FieldName(2), "pinyin");  // its ninth byte meets another key byte
}

TEST_F(FileTest, LinesTheFormatCannotHoldAreRefusedAndTheFileKept) {
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  for (const char* value : {"lone\nLF", "lone\rCR"}) {
    engine.SelectRecord(1);
    engine.SetField(1, value);
    EXPECT_EQ(engine.Save(), 0) << value;
    EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  }
  engine.SetField(1, "pair\r\nok");
  EXPECT_EQ(engine.Save(), 1);

  // Under the key "A" every other byte passes unchanged, so a line made of
  // the token's bytes, every other one XORed with 'A', scrambles to the token
  // and would read back as a single LF.
  const std::string key = "A";
  std::string spelling;
  for (size_t i = 0; i < recorddb::kLfEscapeToken.size(); ++i) {
    const char token = recorddb::kLfEscapeToken[i];
    spelling += i % 2 == 0 ? static_cast<char>(token ^ 'A') : token;
  }
  ASSERT_EQ(DbScrambleLine(key, spelling), recorddb::kLfEscapeToken);
  engine.Create(dir.File("s.vrn"), "h", key);
  engine.AppendRecord();
  for (const std::string& value : {spelling, std::string("lone\nLF")}) {
    engine.SetField(1, value);
    EXPECT_EQ(engine.Save(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("s.vrn")));
}

TEST_F(FileTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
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

TEST_F(FileTest, SaveKeepsThePermissionBits) {
  ASSERT_EQ(OpenLines({"h", "a"}), 1);
  ::chmod(dir.File("db.vrn").c_str(), 0640);
  ASSERT_EQ(engine.Save(), 1);
  struct stat info {};
  ::stat(dir.File("db.vrn").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
