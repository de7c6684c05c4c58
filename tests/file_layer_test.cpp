// SPDX-License-Identifier: Apache-2.0
// The file layer's promises, one suite for every system: it runs on the
// POSIX environment on Linux and on the Win32 one under Wine, each as the
// system's calls are and through a fault plan that injects nothing (the
// fault-injecting environment must change nothing it is not told to).
//
// Every way an open can fail and what each leaves behind, exact file bytes
// and round trips, read errors anywhere, failed saves that keep the old
// file and leave no temporary, saves through symbolic links, and a failure
// or a kill at every call of a save that leaves the old file or the new,
// whole. What a save keeps and leaves across processes, and the lock, are
// in file_layer_save_test.cpp, and a power cut after every step of a save
// in power_cut_test.cpp; what only one system has is tested in the
// system's own suites (file_posix_test.cpp, file_win32_test.cpp, ...).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fault_scope.hpp"
#include "file_layer.hpp"
#include "line_format.hpp"
#include "recorddb/byte_source.hpp"
#include "recorddb/env.hpp"
#include "recorddb/fault_plan.hpp"
#include "runtime/bytes.hpp"
#include "scrambler.hpp"
#include "test_support.hpp"

namespace {

using recorddb::fs::FaultPlan;
using testing_support::FaultScope;
using testing_support::FingerprintLine;
using testing_support::FolderEntries;
using testing_support::kErrorTitle;
using testing_support::kHasPipes;
using testing_support::kLookCall;
using testing_support::kLookCallName;
using testing_support::kNoFolderCall;
using testing_support::kSaveCalls;
using testing_support::kWriteCall;
using testing_support::MakePipe;
using testing_support::Names;
using testing_support::NoFolderPath;
using testing_support::ReadFile;
using testing_support::SamePath;
using testing_support::WriteFile;

// Drives the engine's open, load and save, and the environment's file calls beneath them, against
// real files in a test folder. A typical test writes raw bytes, opens or loads them, then compares
// the return value, the kept cause, the messages shown, the table in memory and the bytes on disk.
// Faults are injected through a FaultScope, which holds for its block, so checks of files come
// after the block closes. The engine carries state between steps: a failed load can block saving
// until a whole load succeeds, and several tests walk through that order on one engine.
const std::string kNoDatabaseFile = testing_support::Gbk("没有数据库文件\r\n请先新建一个数据库文件");
const std::string kPasswordMismatch = testing_support::Gbk("数据库密码不匹配!");

// The base class depends on Calls, so inherited members such as dir, env, engine and messages are
// not found by plain lookup; test bodies have to reach them through this->.
template <typename Calls>
class FileLayerTest : public testing_support::FileLayerFixture<Calls> {};
TYPED_TEST_SUITE(FileLayerTest, testing_support::CallVariants);

TYPED_TEST(FileLayerTest, MissingFileShowsTheMessageAndChangesNothing) {
  this->OpenKnownTable();
  // An empty name is treated like an absent file and gets the same message, not the silent failure
  // that a folder gets.
  for (const std::string& name : {std::string(), this->dir.File("absent.vrn")}) {
    // Cleared on each pass so that the count of one below belongs to this open alone.
    this->messages.clear();
    EXPECT_EQ(this->engine.Open(name, ""), 0);
    ASSERT_EQ(this->messages.size(), 1u);
    EXPECT_EQ(this->messages[0].title, kErrorTitle);
    EXPECT_EQ(this->messages[0].text, kNoDatabaseFile);
    EXPECT_FALSE(this->messages[0].errorIcon);
    this->ExpectKnownTableUnchanged();
  }
}

// There is no earlier table to fall back on here, so the failed open itself must leave the engine
// in a usable state: IsOpen gives 1 with zero records.
TYPED_TEST(FileLayerTest, MissingFileBeforeAnyOpenLeavesAnOpenEmptyEngine) {
  EXPECT_EQ(this->engine.Open(this->dir.File("absent.vrn"), ""), 0);
  EXPECT_EQ(this->engine.IsOpen(), 1);
  EXPECT_EQ(this->engine.RecordCount(), 0);
}

TYPED_TEST(FileLayerTest, FolderAndMissingFile) {
  // File("") names the test folder itself. A folder fails without a message, while a missing file
  // shows one, so the two have to be told apart before anything is reported.
  EXPECT_EQ(this->engine.Open(this->dir.File(""), ""), 0);
  EXPECT_TRUE(this->messages.empty());
  EXPECT_EQ(this->engine.Open(this->dir.File("absent.vrn"), ""), 0);
  EXPECT_EQ(this->messages.size(), 1u);
  EXPECT_EQ(this->engine.Open(this->dir.File("\xFF\xFF.vrn"), ""), 0);  // no character in GBK
  // Messages are not cleared between the opens, so the count goes 0, 1, 2: nothing for the folder,
  // then one for each missing name.
  EXPECT_EQ(this->messages.size(), 2u);
}

// These paths exist but hold no database. The open returns 0 with no message, and the table loaded
// before stays as it was; the cause is still kept, as the next test checks.
TYPED_TEST(FileLayerTest, EmptyFileDirectoryAndPipeFailSilently) {
  this->OpenKnownTable();
  WriteFile(this->dir.File("empty.vrn"), "");
  EXPECT_EQ(this->engine.Open(this->dir.File("empty.vrn"), ""), 0);
  EXPECT_EQ(this->engine.Open(this->dir.path().string(), ""), 0);
  if (kHasPipes) {
    ASSERT_TRUE(MakePipe(this->dir.File("pipe")));
    EXPECT_EQ(this->engine.Open(this->dir.File("pipe"), ""), 0);
  }
  EXPECT_TRUE(this->messages.empty());
  this->ExpectKnownTableUnchanged();
}

TYPED_TEST(FileLayerTest, EachFailedOpenKeepsItsCause) {
  WriteFile(this->dir.File("empty.vrn"), "");
  WriteFile(this->dir.File("readme.vrn"), "# A README, not a database\r\nsome text\r\n");
  // The header row is stored as a plain h although the password is "other". That does not disturb
  // the fingerprint check: the empty password is refused, and the last open below, with "other",
  // succeeds.
  WriteFile(this->dir.File("other.vrn"), FingerprintLine("other") + "h\r\n");
  struct Case {
    std::string name;
    int32_t cause;
  };
  std::vector<Case> cases = {
      {"absent.vrn", ENOENT},     {"", ENOENT},
      {"empty.vrn", kDbEmptyFile}, {"readme.vrn", kDbNotADatabase},
      {"other.vrn", kDbWrongPassword},
  };
  if (kHasPipes) {
    ASSERT_TRUE(MakePipe(this->dir.File("pipe")));
    cases.push_back({"pipe", EINVAL});
  }
  for (const auto& c : cases) {
    // The empty name is passed on as it is. Joined to the folder it would name the folder, and the
    // cause would be EISDIR instead of ENOENT.
    const std::string name = c.name.empty() ? "" : this->dir.File(c.name);
    EXPECT_EQ(this->engine.Open(name, ""), 0) << c.name;
    EXPECT_EQ(this->engine.LastError(), c.cause) << c.name;
    // The engine's own causes concern the file itself; the system's name their call.
    EXPECT_EQ(this->engine.LastStatus().path(), name) << c.name;
    // ENOENT must come from "stat" and EINVAL, the pipe, from "open". The engine's own causes,
    // found in the file's content, name no call at all.
    EXPECT_EQ(this->engine.LastStatus().call(), c.cause == ENOENT ? "stat" : c.cause == EINVAL ? "open" : "")
        << c.name;
  }
  EXPECT_EQ(this->engine.Open(this->dir.path().string(), ""), 0);
  EXPECT_EQ(this->engine.LastError(), EISDIR);
  EXPECT_EQ(this->engine.LastStatus().call(), "open");
  // A successful open must reset the cause, or the EISDIR of the open before it would still be
  // reported.
  EXPECT_EQ(this->engine.Open(this->dir.File("other.vrn"), "other"), 1);
  EXPECT_EQ(this->engine.LastError(), 0);
}

// A missing path is an answer and not an error: the kind is kMissing and the error 0, even when a
// parent folder is absent or a regular file stands where a folder should be. Only a look that
// fails gives kOther with a cause.
TYPED_TEST(FileLayerTest, WhatAPathNamesIsToldWithTheCauseWhenItCannotBeLookedAt) {
  WriteFile(this->dir.File("file.txt"), "x");
  const struct {
    std::string name;
    recorddb::fs::PathKind kind;
  } kCases[] = {
      {"", recorddb::fs::PathKind::kMissing},
      {this->dir.File("absent.txt"), recorddb::fs::PathKind::kMissing},
      {this->dir.File("absent/file.txt"), recorddb::fs::PathKind::kMissing},
      {this->dir.File("file.txt/below"), recorddb::fs::PathKind::kMissing},
      {this->dir.File("file.txt"), recorddb::fs::PathKind::kRegularFile},
      {this->dir.path().string(), recorddb::fs::PathKind::kDirectory},
  };
  for (const auto& c : kCases) {
    // Starts at -1 so that the 0 expected below proves that KindOf wrote the value, also for paths
    // that are missing.
    int error = -1;
    EXPECT_EQ(this->env.KindOf(c.name, error), c.kind) << c.name;
    EXPECT_EQ(error, 0) << c.name;
  }
  // Only the look call is counted, so call 0 is the first look that KindOf makes and other calls
  // cannot use up the fault.
  const FaultScope faults(this->env, FaultPlan().Counting({kLookCallName}).FailCall(0, EIO));
  int error = 0;
  EXPECT_EQ(this->env.KindOf(this->dir.File("file.txt"), error), recorddb::fs::PathKind::kOther);
  EXPECT_EQ(error, EIO);
  EXPECT_EQ(recorddb::fs::LastFailedCall().call, kLookCall);
  EXPECT_EQ(recorddb::fs::LastFailedCall().path, this->dir.File("file.txt"));
}

TYPED_TEST(FileLayerTest, AStreamReadsAFileWholeAndKeepsTheCauseOfAFailure) {
  WriteFile(this->dir.File("file.txt"), "line one\nline two\n");
  int error = 0;
  std::unique_ptr<recorddb::ByteSource> stream = this->env.OpenStream(this->dir.File("file.txt"), error);
  ASSERT_NE(stream, nullptr);
  std::string bytes(64, '\0');
  // Each of the two lines is 9 bytes with its LF, so a 64-byte request returns 18. The next read
  // returns 0, which is the end of the file and not an error.
  ASSERT_EQ(stream->Read(bytes.data(), bytes.size(), error), 18);
  EXPECT_EQ(bytes.substr(0, 18), "line one\nline two\n");
  EXPECT_EQ(stream->Read(bytes.data(), bytes.size(), error), 0);

  for (const auto& [name, cause] : {std::pair{this->dir.File("absent.txt"), ENOENT},
                                    std::pair{this->dir.path().string(), EISDIR}}) {
    EXPECT_EQ(this->env.OpenStream(name, error), nullptr) << name;
    EXPECT_EQ(error, cause) << name;
    // A null stream must come with the failed call and its path recorded, besides the error code
    // handed back.
    EXPECT_FALSE(recorddb::fs::LastFailedCall().call.empty()) << name;
    EXPECT_TRUE(SamePath(recorddb::fs::LastFailedCall().path, name)) << recorddb::fs::LastFailedCall().path;
  }

  // The bytes before the fault are still delivered: the first read comes back short with 5, and
  // the next returns -1 and sets the error. A caller that took a short read for the end would miss
  // the failure.
  const FaultScope faults(this->env, FaultPlan().FailReadsAfter(5, EIO));
  stream = this->env.OpenStream(this->dir.File("file.txt"), error);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Read(bytes.data(), bytes.size(), error), 5);
  EXPECT_EQ(stream->Read(bytes.data(), bytes.size(), error), -1);
  EXPECT_EQ(error, EIO);
}

TYPED_TEST(FileLayerTest, AWholeFileIsReadOrItsFailureNamedWithItsCallAndPath) {
  std::string large(300 * 1024, 'a');
  // Every seventh byte takes i % 251. As 7 and 251 share no factor, all values from 0 to 250
  // occur, among them NUL, LF, CR and 0x1A, so any translation or early stop on such a byte would
  // show.
  for (size_t i = 0; i < large.size(); i += 7) large[i] = static_cast<char>(i % 251);
  WriteFile(this->dir.File("large.bin"), large);
  std::string contents = "old";
  EXPECT_EQ(recorddb::ReadWholeFile(this->env, this->dir.File("large.bin"), contents), 0);
  EXPECT_EQ(contents, large);
  EXPECT_EQ(recorddb::ReadWholeFile(this->env, this->dir.path().string(), contents), EISDIR);
  // On failure the output is emptied, so neither the old contents nor a partial read can be taken
  // for the file.
  EXPECT_EQ(contents, "");

  // The fault comes after 100 KiB of a 300 KiB file, so data has already been read when it
  // strikes, and that part must be dropped too.
  const FaultScope faults(this->env, FaultPlan().FailReadsAfter(100 * 1024, EIO));
  contents = "old";
  EXPECT_EQ(recorddb::ReadWholeFile(this->env, this->dir.File("large.bin"), contents), EIO);
  EXPECT_EQ(contents, "");
  EXPECT_EQ(recorddb::fs::LastFailedCall().call, "read");
  EXPECT_EQ(recorddb::fs::LastFailedCall().path, this->dir.File("large.bin"));
}

// Unlike a missing or empty file, a wrong password does not keep the earlier table: the engine
// stays open with no records. Save must then refuse, since writing that empty table would destroy
// a file the caller could not read.
TYPED_TEST(FileLayerTest, WrongPasswordEmptiesTheTableAndBlocksSaving) {
  this->OpenKnownTable();
  const std::string locked = this->dir.File("locked.vrn");
  const std::string lockedBytes = FingerprintLine("pw") + DbScrambleLine("pw", "h") + "\r\n";
  WriteFile(locked, lockedBytes);
  EXPECT_EQ(this->engine.Open(locked, "wrong"), 0);
  ASSERT_EQ(this->messages.size(), 1u);
  EXPECT_EQ(this->messages[0].title, kErrorTitle);
  EXPECT_EQ(this->messages[0].text, kPasswordMismatch);
  EXPECT_TRUE(this->messages[0].errorIcon);
  EXPECT_EQ(this->engine.IsOpen(), 1);
  EXPECT_EQ(this->engine.RecordCount(), 0);
  EXPECT_EQ(this->engine.Save(), 0);
  // Compares the bytes and not just the return value, since a refused save must not have touched
  // the locked file.
  EXPECT_EQ(ReadFile(locked), lockedBytes);
  // The previous password stays in force: the old one still changes it.
  EXPECT_EQ(this->engine.ChangePassword("", "new"), 1);
  // A successful open lifts the block.
  EXPECT_EQ(this->engine.Open(locked, "pw"), 1);
  EXPECT_EQ(this->engine.Save(), 1);
}

// The fingerprint alone does not settle the password. Where two passwords share one, the load must
// also notice content that the format could not have stored, and then behave as for any other
// mismatch.
TYPED_TEST(FileLayerTest, ContentThatShowsAWrongPasswordIsAMismatch) {
  // Each pair shares one fingerprint. The value's byte meets the byte where
  // the two keys differ and unscrambles to LF, written as the LF escape
  // token, under the wrong key.
  const struct { std::string saved; std::string tried; std::string value; } kCases[] = {
      {"abcdefgh1", "abcdefgh2", "abcdefgh\x09" "tail"},
      {"\xC3\xDC\xC2\xEB", "C\\Bk", "\x8A\x40 text"},  // 密码 and its 7-bit twin
  };
  for (const auto& c : kCases) {
    // A precondition of the case: with different fingerprints the open would already fail at the
    // first line and the content would never be judged.
    ASSERT_EQ(recorddb::PasswordFingerprint(c.saved), recorddb::PasswordFingerprint(c.tried));
    const std::string path = this->dir.File("locked.vrn");
    // A separate engine writes the file, so the one under test knows nothing of its password or
    // its table.
    recorddb::Engine writer(this->env);
    writer.Create(path, "value", c.saved);
    writer.AppendRecord();
    writer.SetField(1, c.value);
    ASSERT_EQ(writer.Save(), 1);
    const std::string bytes = ReadFile(path);

    this->OpenKnownTable();
    EXPECT_EQ(this->engine.Open(path, c.tried), 0) << c.tried;
    EXPECT_EQ(this->engine.LastError(), kDbWrongPassword);
    ASSERT_EQ(this->messages.size(), 1u);
    EXPECT_TRUE(this->messages[0].errorIcon);
    EXPECT_EQ(this->engine.RecordCount(), 0);
    EXPECT_EQ(this->engine.Save(), 0);
    EXPECT_EQ(ReadFile(path), bytes);
    // The right password must still open the same file and give the value back, so the refusal
    // above rests on the password tried and not on the value being unreadable.
    EXPECT_EQ(this->engine.Open(path, c.saved), 1);
    EXPECT_EQ(this->engine.GetField(1), c.value);
  }
}

TYPED_TEST(FileLayerTest, FingerprintMustMatchOverItsWholeLength) {
  // The line is the right fingerprint followed by one space. The space counts, so a comparison
  // that stops at the fingerprint's length or trims the line would wrongly let it pass.
  WriteFile(this->dir.File("db.vrn"), recorddb::PasswordFingerprint("") + " \r\nh\r\n");
  EXPECT_EQ(this->engine.Open(this->dir.File("db.vrn"), ""), 0);
  EXPECT_EQ(this->messages.size(), 1u);
}

TYPED_TEST(FileLayerTest, LoadsEveryLineEndAndEdge) {
  const std::string fp = recorddb::PasswordFingerprint("");
  // A record count of -1 marks a file without a header row. With a header but no records the
  // cursor is -1; with records it starts at 1.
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
    WriteFile(this->dir.File("edge.vrn"), c.bytes);
    recorddb::Engine e(this->env);
    ASSERT_EQ(e.Open(this->dir.File("edge.vrn"), ""), 1) << testing::PrintToString(c.bytes);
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

TYPED_TEST(FileLayerTest, LinesAreReadAndWrittenAsRawBytes) {
  // 0x1A ends a text file in some text modes, so it must pass through as data. The LF and the lone
  // CR are accepted as line ends but come back as CR LF when saved.
  WriteFile(this->dir.File("db.vrn"), FingerprintLine() + "h\nx\x1A" "y\rz\r\n");
  ASSERT_EQ(this->engine.Open(this->dir.File("db.vrn"), ""), 1);
  EXPECT_EQ(this->Records(1), (std::vector<std::string>{"x\x1Ay", "z"}));
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_EQ(ReadFile(this->dir.File("db.vrn")), FingerprintLine() + "h\r\nx\x1Ay\r\nz\r\n");
}

TYPED_TEST(FileLayerTest, OnlyAFingerprintLineKeepsTheFieldCount) {
  // Byte 0x01 separates the fields, which makes three here. The literals are split because b and c
  // are hex digits and would otherwise be read as part of the escape.
  ASSERT_EQ(this->OpenLines({"a\x01" "b\x01" "c", "1"}), 1);
  WriteFile(this->dir.File("bare.vrn"), FingerprintLine());
  EXPECT_EQ(this->engine.Open(this->dir.File("bare.vrn"), ""), 1);
  EXPECT_EQ(this->engine.RecordCount(), 0);
  // With no row at all FieldCount gives 0, although the engine still holds the 3 from the earlier
  // table.
  EXPECT_EQ(this->engine.FieldCount(), 0);
  // The stored count of 3 still shapes a new line: two separators.
  this->engine.AppendRecord();
  // The file brought no header, so the appended line becomes row 0, the header, and not record 1.
  EXPECT_EQ(this->engine.CurrentRecord(), 0);
  this->engine.SelectRecord(0);
  EXPECT_EQ(this->engine.FieldName(3), "");
  EXPECT_EQ(this->engine.FieldCount(), 3);
}

TYPED_TEST(FileLayerTest, SaveWritesExactlyTheTableAndKeepsTheCursor) {
  // The empty string is a record of its own and must be saved as a bare line end. Byte 0x02 is not
  // a separator and is written unchanged.
  ASSERT_EQ(this->OpenLines({"h\x01" "i", "", "a\x02" "b\x01" "c"}), 1);
  // Puts the cursor on a value that is neither the header nor a record, so a save that moves the
  // cursor to walk the rows and fails to restore it would show.
  this->engine.SelectRecord(-1);
  EXPECT_EQ(this->engine.Save(), 1);
  EXPECT_EQ(this->engine.CurrentRecord(), -1);
  EXPECT_EQ(ReadFile(this->dir.File("db.vrn")), FingerprintLine() + "h\x01" "i\r\n\r\na\x02" "b\x01" "c\r\n");
}

TYPED_TEST(FileLayerTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  ASSERT_EQ(this->OpenLines({"h", "old"}), 1);
  this->engine.SelectRecord(1);
  this->engine.SetField(1, "new");
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_EQ(ReadFile(this->dir.File("db.vrn")), FingerprintLine() + "h\r\nnew\r\n");
  // Lists the whole folder, so a leftover shows whatever its name is.
  EXPECT_EQ(Names(this->dir.path()), std::vector<std::string>{"db.vrn"});
}

TYPED_TEST(FileLayerTest, ScrambledRoundTripWithPasswordsAgreeingInEightBytes) {
  const std::string path = this->dir.File("s.vrn");
  this->engine.Create(path, "\xB3\xC9\xD3\xEF,pinyin", "abcdefgh1");  // 成语
  this->engine.AppendRecord();
  this->engine.SetField(1, "\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3");  // 画蛇添足
  // The value holds a CR LF, which is also what ends a line in the file. It has to be escaped on
  // saving and restored on loading, or the record would break in two.
  this->engine.SetField(2, "hua she\r\ntian zu");
  ASSERT_EQ(this->engine.Save(), 1);
  const std::string bytes = ReadFile(path);
  // The fingerprint line takes 15 bytes with its line end, so the scrambled header starts at
  // offset 15, which is used again below.
  EXPECT_EQ(bytes.substr(0, 15), FingerprintLine("abcdefgh1"));
  EXPECT_EQ(bytes.find("pinyin"), std::string::npos);  // the header row is scrambled too

  recorddb::Engine same(this->env);
  ASSERT_EQ(same.Open(path, "abcdefgh1"), 1);
  EXPECT_EQ(same.GetField(2), "hua she\r\ntian zu");
  EXPECT_EQ(same.FieldName(2), "pinyin");

  // A password that agrees in the first eight bytes passes the fingerprint
  // but unscrambles with its own key.
  recorddb::Engine other(this->env);
  // This open succeeds although the password is wrong, because nothing in the content betrays it.
  // The caller gets a garbled table, not an error.
  ASSERT_EQ(other.Open(path, "abcdefgh2"), 1);
  EXPECT_EQ(other.RecordCount(), 1);
  const std::string storedHeader = bytes.substr(15, bytes.find("\r\n", 15) - 15);
  // DbScrambleLine also undoes its own work, so the stored header is unscrambled here with the
  // wrong key to work out what the engine should show.
  const std::string header = DbScrambleLine("abcdefgh2", storedHeader);
  EXPECT_EQ(other.FieldName(2), recorddb::DecodeValue(runtime::FieldView(header, 2, '\x01')));
  EXPECT_NE(other.FieldName(2), "pinyin");  // its ninth byte meets another key byte
}

TYPED_TEST(FileLayerTest, LinesTheFormatCannotHoldAreRefusedAndTheFileKept) {
  ASSERT_EQ(this->OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(this->dir.File("db.vrn"));
  // A lone LF or CR inside a value has no stored form that reads back the same, so Save refuses.
  // Only the CR LF pair can be kept, as the value set after the loop shows.
  for (const char* value : {"lone\nLF", "lone\rCR"}) {
    this->engine.SelectRecord(1);
    this->engine.SetField(1, value);
    EXPECT_EQ(this->engine.Save(), 0) << value;
    EXPECT_EQ(ReadFile(this->dir.File("db.vrn")), before);
  }
  this->engine.SetField(1, "pair\r\nok");
  EXPECT_EQ(this->engine.Save(), 1);

  // Under the key "A" every other byte passes unchanged, so a line made of
  // the token's bytes, every other one XORed with 'A', scrambles to the token
  // and would read back as a single LF.
  const std::string key = "A";
  std::string spelling;
  for (size_t i = 0; i < recorddb::kLfEscapeToken.size(); ++i) {
    const char token = recorddb::kLfEscapeToken[i];
    spelling += i % 2 == 0 ? static_cast<char>(token ^ 'A') : token;
  }
  // Checks the construction itself: should the scrambler change, the case would no longer produce
  // the token and the refusal below would prove nothing.
  ASSERT_EQ(DbScrambleLine(key, spelling), recorddb::kLfEscapeToken);
  this->engine.Create(this->dir.File("s.vrn"), "h", key);
  this->engine.AppendRecord();
  for (const std::string& value : {spelling, std::string("lone\nLF")}) {
    this->engine.SetField(1, value);
    EXPECT_EQ(this->engine.Save(), 0);
  }
  // Create has not made the file, and both saves were refused, so nothing may exist under that
  // name.
  EXPECT_FALSE(std::filesystem::exists(this->dir.File("s.vrn")));
}

TYPED_TEST(FileLayerTest, AReadErrorAnywhereLeavesTheTableAndBlocksSaving) {
  std::string bigger = FingerprintLine();
  for (int i = 0; i < 5000; ++i) bigger += "line " + std::to_string(i) + "\r\n";
  WriteFile(this->dir.File("other.vrn"), bigger);
  // The offsets fall before the first byte, inside the fingerprint, right after its line, among
  // the records and one byte short of the end. The last shows that even a nearly complete load is
  // not accepted.
  for (const int64_t failAfter :
       {int64_t{0}, int64_t{6}, int64_t{15}, int64_t{20000}, static_cast<int64_t>(bigger.size()) - 1}) {
    this->OpenKnownTable();
    const std::string known = ReadFile(this->dir.File("known.vrn"));
    {
      const FaultScope faults(this->env, FaultPlan().FailReadsAfter(failAfter, EIO));
      EXPECT_EQ(this->engine.Open(this->dir.File("other.vrn"), ""), 0) << failAfter;
    }
    EXPECT_EQ(this->engine.LastError(), EIO);
    // Two records and cursor 2 belong to the known table: rows read before the fault must not have
    // replaced or mixed with it.
    EXPECT_EQ(this->engine.RecordCount(), 2) << failAfter;
    EXPECT_EQ(this->engine.CurrentRecord(), 2);
    EXPECT_TRUE(this->messages.empty());
    // The table in memory is intact, yet saving is refused until a load succeeds, and neither the
    // known file nor the one that failed to load changes.
    EXPECT_EQ(this->engine.Save(), 0);
    EXPECT_EQ(this->engine.LastError(), kDbSaveBlocked);
    EXPECT_EQ(ReadFile(this->dir.File("known.vrn")), known);
    EXPECT_EQ(ReadFile(this->dir.File("other.vrn")), bigger);
  }
  // A whole load lifts the block.
  ASSERT_EQ(this->engine.Open(this->dir.File("other.vrn"), ""), 1);
  EXPECT_EQ(this->engine.RecordCount(), 4999);
  EXPECT_EQ(this->engine.Save(), 1);
}

// An endless first line without a line break.
class EndlessLine : public recorddb::ByteSource {
 public:
  // Fills each request completely and never reports an end or an error, so only a limit in the
  // loader itself can stop the reading.
  std::ptrdiff_t Read(char* buffer, size_t size, int&) override {
    std::fill(buffer, buffer + size, 'x');
    delivered += size;
    return static_cast<std::ptrdiff_t>(size);
  }
  // Total bytes handed out, read by the test to see how far the loader went.
  size_t delivered = 0;
};

// Without a limit this load would not return, or would use up memory. The bound of 1 MiB is loose
// on purpose of buffering: it allows for read-ahead without fixing a buffer size.
TYPED_TEST(FileLayerTest, TheFirstLineIsReadOnlyAsFarAsAFingerprintReaches) {
  EndlessLine source;
  EXPECT_EQ(this->engine.Load(source, this->dir.File("endless.vrn"), ""), 0);
  EXPECT_EQ(this->engine.LastError(), kDbNotADatabase);
  EXPECT_LT(source.delivered, 1024u * 1024u);
}

TYPED_TEST(FileLayerTest, EachFailedSaveKeepsItsCauseAndTheOldFile) {
  EXPECT_EQ(this->engine.Save(), 0);
  EXPECT_EQ(this->engine.LastError(), kDbNotOpen);

  const std::string noFolder = (this->dir.path() / "no-such-folder").string();
  const std::string inNoFolder = (this->dir.path() / "no-such-folder" / "db.vrn").string();
  // Create touches no disk, so the missing folder comes to light only at Save, which must report
  // it and not create the folder.
  ASSERT_EQ(this->engine.Create(inNoFolder, "h", ""), 0);
  EXPECT_EQ(this->engine.Save(), 0);
  EXPECT_EQ(this->engine.LastError(), ENOENT);
  EXPECT_EQ(this->engine.LastStatus().call(), kNoFolderCall);
  // Systems differ in whether the folder or the file in it is named by the failing call, so the
  // helper picks between the two paths.
  EXPECT_PRED2(SamePath, this->engine.LastStatus().path(), NoFolderPath(noFolder, inNoFolder));
  EXPECT_FALSE(std::filesystem::exists(this->dir.path() / "no-such-folder"));
  std::filesystem::create_directory(this->dir.File("a-folder"));
  this->engine.Create(this->dir.File("a-folder"), "h", "");
  EXPECT_EQ(this->engine.Save(), 0);
  EXPECT_EQ(this->engine.LastError(), EISDIR);
  EXPECT_EQ(this->engine.LastStatus().call(), "open");
  EXPECT_PRED2(SamePath, this->engine.LastStatus().path(), this->dir.File("a-folder"));

  ASSERT_EQ(this->OpenLines({"h", "a"}), 1);
  const std::string before = ReadFile(this->dir.File("db.vrn"));
  this->engine.SelectRecord(1);
  // The value is longer than the largest offset below, so each of the three faults strikes while
  // data is still being written.
  this->engine.SetField(1, std::string(100000, 'v'));
  for (const int64_t failAfter : {int64_t{0}, int64_t{10}, int64_t{50000}}) {
    {
      const FaultScope faults(this->env, FaultPlan().FailWritesAfter(failAfter, ENOSPC));
      EXPECT_EQ(this->engine.Save(), 0) << failAfter;
    }
    EXPECT_EQ(this->engine.LastError(), ENOSPC);
    // The temporary's write failed, not the file's.
    const std::filesystem::path failed(this->engine.LastStatus().path());
    EXPECT_EQ(this->engine.LastStatus().call(), kWriteCall);
    EXPECT_PRED2(SamePath, failed.parent_path().string(), this->dir.path().string());
    // rfind with position 0 tests for a prefix. The temporary lies in the database's own folder
    // and its name starts with a dot and the database's name.
    EXPECT_EQ(failed.filename().string().rfind(".db.vrn.", 0), 0u) << failed;
    EXPECT_EQ(ReadFile(this->dir.File("db.vrn")), before);
    EXPECT_EQ(FolderEntries(this->dir.path()), 2u);  // db.vrn and a-folder
  }
  this->engine.SetField(1, "lone\nLF");
  EXPECT_EQ(this->engine.Save(), 0);
  EXPECT_EQ(this->engine.LastError(), kDbUnstorableValue);
  // A failed save, unlike a failed load, does not block later ones: once the value can be stored,
  // the same engine saves and its status is cleared.
  this->engine.SetField(1, "fine");
  EXPECT_EQ(this->engine.Save(), 1);
  EXPECT_EQ(this->engine.LastError(), 0);
  EXPECT_TRUE(this->engine.LastStatus().ok());
  EXPECT_EQ(this->engine.LastStatus().call(), "");
}

TYPED_TEST(FileLayerTest, AClosedDatabaseLeavesNoFileToSaveOverAndNoPassword) {
  // One name is missing and the other is an empty file, so both the open that shows a message and
  // the silent one are tried after Close.
  for (const char* failing : {"missing.vrn", "empty.vrn"}) {
    SCOPED_TRACE(failing);
    WriteFile(this->dir.File("empty.vrn"), "");
    this->engine.Create(this->dir.File("kept.vrn"), "h", "pw");
    this->engine.AppendRecord();
    ASSERT_EQ(this->engine.Save(), 1);
    const std::string kept = ReadFile(this->dir.File("kept.vrn"));
    this->engine.Close();
    EXPECT_EQ(this->engine.Open(this->dir.File(failing), ""), 0);
    // After Close, a failed open must not bring the closed file back as the save target, or
    // kept.vrn could be overwritten with an empty table.
    EXPECT_EQ(this->engine.Save(), 0);
    EXPECT_EQ(this->engine.LastError(), kDbNotOpen);
    EXPECT_EQ(ReadFile(this->dir.File("kept.vrn")), kept);
    EXPECT_EQ(this->engine.ChangePassword("pw", "other"), 0) << "the closed file's password is still in force";
  }
}

TYPED_TEST(FileLayerTest, ASaveThroughSymbolicLinksWritesTheTargetAndKeepsTheLinks) {
  WriteFile(this->dir.File("real.vrn"), FingerprintLine() + "h\r\nold\r\n");
  std::filesystem::create_directory(this->dir.File("elsewhere"));
  std::error_code error;
  // The target is relative and counts from the folder that holds the link. The second link goes up
  // one folder for that reason: chain.vrn leads to link.vrn, and that to real.vrn.
  std::filesystem::create_symlink("real.vrn", this->dir.File("link.vrn"), error);
  if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
  if (ReadFile(this->dir.File("link.vrn")).empty()) GTEST_SKIP() << "this system's symbolic links cannot be opened";
  std::filesystem::create_symlink(std::filesystem::path("..") / "link.vrn", this->dir.File("elsewhere/chain.vrn"));
  for (const char* name : {"link.vrn", "elsewhere/chain.vrn"}) {
    ASSERT_EQ(this->engine.Open(this->dir.File(name), ""), 1) << name;
    // The link's name serves as the value, so the two passes write different bytes and the second
    // cannot pass on what the first left behind.
    this->engine.SetField(1, name);
    ASSERT_EQ(this->engine.Save(), 1) << name;
    EXPECT_EQ(ReadFile(this->dir.File("real.vrn")), FingerprintLine() + "h\r\n" + name + "\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(this->dir.File("link.vrn")));
    EXPECT_TRUE(std::filesystem::is_symlink(this->dir.File("elsewhere/chain.vrn")));
    // The three entries are real.vrn, link.vrn and elsewhere. With the count of the other folder
    // below, this shows that no temporary stays beside the target or beside a link.
    EXPECT_EQ(FolderEntries(this->dir.path()), 3u);
    EXPECT_EQ(FolderEntries(this->dir.File("elsewhere")), 1u);
  }
}

// Link and target lie in different folders here. Replacing the path as given would turn the link
// into a plain file and leave the real one old, so the save has to follow the link first.
TYPED_TEST(FileLayerTest, ASaveThroughALinkIntoAnotherFolderWritesItsTargetThere) {
  ASSERT_EQ(this->OpenLines({"h", "old"}), 1);
  std::filesystem::create_directory(this->dir.path() / "data");
  const std::filesystem::path real = this->dir.path() / "data" / "real.vrn";
  std::filesystem::rename(this->dir.File("db.vrn"), real);
  const std::filesystem::path link = this->dir.File("db.vrn");
  std::error_code error;
  std::filesystem::create_symlink(real, link, error);
  if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
  if (ReadFile(link.string()).empty()) GTEST_SKIP() << "this system's symbolic links cannot be opened";
  ASSERT_EQ(this->engine.Open(link.string(), ""), 1);
  this->engine.SelectRecord(1);
  this->engine.SetField(1, "new");
  ASSERT_EQ(this->engine.Save(), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(real.string()), FingerprintLine() + "h\r\nnew\r\n");
  // Only real.vrn may remain in the target's folder, with no temporary next to it.
  EXPECT_EQ(FolderEntries(this->dir.path() / "data"), 1u);
}

// Ends a save where a kill would.
struct Killed {};

// With kFail the chosen call reports an error and the save can still clean up. With kKill the call
// has run and an exception ends the save at once.
enum class Fault { kFail, kKill };

// A table of n records, each carrying mark.
std::string Table(int n, char mark) {
  std::string bytes = FingerprintLine() + "h\r\n";
  // Each record takes 62 bytes with its line end, so 3 old ones make 186 bytes and 500 new ones
  // 31000. The marks and sizes differ so much that a mixed or cut file matches neither.
  for (int i = 0; i < n; ++i) bytes += std::string(60, mark) + "\r\n";
  return bytes;
}

// Each call of a save fails in turn, or ends the save right after it has run
// as a kill would (the calls after it never come, nothing is cleaned up);
// every time the database must be its old file or the new one, whole, and a
// failed save leaves no temporary.
TYPED_TEST(FileLayerTest, AFailureOrKillAtEveryCallLeavesTheOldFileOrTheNew) {
  const std::string path = this->dir.File("db.vrn");
  const std::string oldBytes = Table(3, 'o');
  const std::string newBytes = Table(500, 'n');
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "replacing a file" : "making a new file");
    // Loads the new table as the file path (loaded from it when it exists).
    const auto prepare = [&] {
      // Starts from an empty folder each time, because a killed run may leave a temporary that
      // would spoil the entry count of the next.
      std::filesystem::remove_all(this->dir.path());
      std::filesystem::create_directory(this->dir.path());
      if (exists) WriteFile(path, oldBytes);
      // The new table is loaded from memory under the database's path, so the engine holds the new
      // rows while the disk still has the old file or none.
      recorddb::MemorySource source(newBytes);
      const recorddb::fs::FileAttributes loaded =
          exists ? recorddb::fs::FileAttributes{true, 0666, 0, 0} : recorddb::fs::FileAttributes{};
      // An ASSERT inside a lambda leaves only the lambda: a failed load is recorded, but the loop
      // that called it goes on.
      ASSERT_EQ(this->engine.Load(source, path, "", loaded), 1);
    };
    prepare();
    int calls = 0;
    {
      // A trial save without faults counts the calls, which sets the range of the loop below. It
      // is done for each case of exists, since replacing a file and making one need not take the
      // same calls.
      const FaultScope counting(this->env, FaultPlan().Counting(kSaveCalls));
      ASSERT_EQ(this->engine.Save(), 1);
      calls = counting.plan().counted();
    }
    // Guards against an empty proof: if the calls were not counted, the loops below would run few
    // or no times and still pass.
    ASSERT_GT(calls, 3);
    for (const Fault kind : {Fault::kFail, Fault::kKill}) {
      for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE(std::string(kind == Fault::kFail ? "failing" : "killed at") + " call " + std::to_string(at));
        prepare();
        bool killed = false;
        // Stays 0 when the exception skips the assignment, so a killed save is never held to the
        // rule for a successful one.
        int32_t saved = 0;
        {
          FaultPlan plan;
          plan.Counting(kSaveCalls);
          // As for a killed process, the system closes a file that the
          // stopping call opened.
          if (kind == Fault::kFail) plan.FailCall(at, EIO);
          if (kind == Fault::kKill) plan.StopAfter(at, [] { throw Killed{}; });
          const FaultScope faults(this->env, plan);
          try {
            saved = this->engine.Save();
          } catch (const Killed&) {
            killed = true;
          }
        }
        const bool present = std::filesystem::exists(path);
        const std::string bytes = present ? ReadFile(path) : "";
        // Three outcomes pass: the old file where there was one, the new file, or no file where
        // there was none. The new bytes are accepted even when Save returned 0, but a database
        // that existed must not vanish.
        EXPECT_TRUE((exists && present && bytes == oldBytes) || (present && bytes == newBytes) || (!exists && !present))
            << (present ? std::to_string(bytes.size()) + " bytes" : "no database at all");
        // A save may get over a failed call and return 1, but then the new table has to be in
        // place.
        if (saved == 1) {
          EXPECT_EQ(bytes, newBytes);
        }
        // A killed save is left out because nothing could clean up after it.
        if (!killed && saved == 0) {
          // A failed save leaves no temporary, except where it holds the only copy.
          EXPECT_EQ(FolderEntries(this->dir.path()), present ? 1u : 0u);
        }
      }
    }
  }
}

}  // namespace
