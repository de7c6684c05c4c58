// SPDX-License-Identifier: Apache-2.0
// The database file on Windows: GBK file names reach the disk as the same
// characters in UTF-16, files are read and written as raw bytes, a save
// replaces the file whole or not at all, a read-only database opens and a
// read-only one is never replaced, and the lock between commands does not
// stand in the way of its holder's save.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "recorddb/file_system.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;
using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

// 成语词典 (idiom dictionary), as GBK bytes and as UTF-16.
const std::string kChineseName = "\xB3\xC9\xD3\xEF\xB4\xCA\xB5\xE4";
const std::wstring kChineseWide = L"\u6210\u8BED\u8BCD\u5178";

class FileWin32Test : public EngineTest {
 protected:
  // The files in the test folder, by their UTF-16 names.
  std::vector<std::wstring> Files() const {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FileWin32Test, ChineseFileNamesAreTheSameCharactersOnDisk) {
  const std::filesystem::path folder = dir.path() / kChineseWide;
  std::filesystem::create_directory(folder);
  const std::string name = dir.File("") + kChineseName + "\\" + kChineseName + ".vrn";
  ASSERT_EQ(engine.Create(name, "a\x01" "b", ""), 0);
  engine.AppendRecord();
  engine.SetField(1, "\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3");  // 画蛇添足
  ASSERT_EQ(engine.Save(), 1);

  const std::filesystem::path onDisk = folder / (kChineseWide + L".vrn");
  ASSERT_TRUE(std::filesystem::is_regular_file(onDisk));
  std::ifstream in(onDisk, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes, FingerprintLine() + "a\x01" "b\r\n\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3\x01\r\n");

  recorddb::Engine reader;
  EXPECT_EQ(reader.Open(name, ""), 1);
  EXPECT_EQ(reader.GetField(1), "\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3");
}

TEST_F(FileWin32Test, LinesAreReadAndWrittenAsRawBytes) {
  WriteFile(dir.File("db.vrn"), FingerprintLine() + "h\nx\x1A" "y\rz\r\n");
  ASSERT_EQ(engine.Open(dir.File("db.vrn"), ""), 1);
  EXPECT_EQ(Records(1), (std::vector<std::string>{"x\x1Ay", "z"}));
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\r\nx\x1Ay\r\nz\r\n");
}

TEST_F(FileWin32Test, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  ASSERT_EQ(OpenLines({"h", "old"}), 1);
  engine.SelectRecord(1);
  engine.SetField(1, "new");
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\r\nnew\r\n");
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});
}

TEST_F(FileWin32Test, ReadOnlyDatabaseOpensAndIsNotReplaced) {
  ASSERT_EQ(OpenLines({"h", "kept"}), 1);
  const std::wstring path = std::filesystem::path(dir.File("db.vrn")).wstring();
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string before = ReadFile(dir.File("db.vrn"));

  recorddb::Engine reader;
  EXPECT_EQ(reader.Open(dir.File("db.vrn"), ""), 1);
  EXPECT_EQ(reader.RecordCount(), 1);
  reader.SelectRecord(1);
  reader.SetField(1, "changed");
  EXPECT_EQ(reader.Save(), 0);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileWin32Test, SaveFailsWhereNoFileCanBeMade) {
  ASSERT_EQ(OpenLines({"h", "r"}), 1);
  const std::string before = ReadFile(dir.File("db.vrn"));
  // A file held open by another program without sharing cannot be replaced.
  const std::wstring path = std::filesystem::path(dir.File("db.vrn")).wstring();
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(engine.Save(), 0);
  CloseHandle(held);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});

  ASSERT_EQ(engine.Create(dir.File("missing\\db.vrn"), "h", ""), 0);
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST_F(FileWin32Test, TheLockLetsItsHolderSaveAndKeepsOthersWaiting) {
  ASSERT_EQ(OpenLines({"h", "old"}), 1);
  std::optional<recorddb::fs::FileLock> holder(std::in_place);
  ASSERT_EQ(holder->Acquire(dir.File("db.vrn"), nullptr), 0);
  engine.SelectRecord(1);
  engine.SetField(1, "new");
  EXPECT_EQ(engine.Save(), 1);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\r\nnew\r\n");

  // Another holder waits, whatever letter case names the file, and says so
  // after a second; the lock passes on when the first holder lets go.
  std::atomic<bool> told = false;
  std::atomic<bool> held = false;
  std::thread other([&] {
    recorddb::fs::FileLock lock;
    EXPECT_EQ(lock.Acquire(dir.File("DB.VRN"), [&] { told = true; }), 0);
    held = true;
  });
  Sleep(1500);
  EXPECT_TRUE(told);
  EXPECT_FALSE(held);
  holder.reset();
  other.join();
  EXPECT_TRUE(held);
}

TEST_F(FileWin32Test, FolderAndMissingFile) {
  EXPECT_EQ(engine.Open(dir.File(""), ""), 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(engine.Open(dir.File("absent.vrn"), ""), 0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(engine.Open(dir.File("\xFF\xFF.vrn"), ""), 0);  // no character in GBK
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
