// SPDX-License-Identifier: Apache-2.0
// The database file where only Windows has it: GBK file names reach the disk
// as the same characters in UTF-16, a save keeps the file's attributes and
// creation time, a system database opens and is never replaced, a file held
// for a moment is waited for, errors without an errno carry the system's own
// text, names longer than MAX_PATH work, and the lock between commands, a
// range lock on a file beside the database, does not stand in the way of
// its holder's save. What every system promises (a read-only file, the
// temporaries of ended saves, a second holder of the lock, a power cut) is
// tested in file_layer_test.cpp, file_layer_save_test.cpp and
// power_cut_test.cpp.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "file_names.hpp"
#include "recorddb/env.hpp"
#include "system_error_win32.hpp"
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

// Whether a file's creation time can be set on this system, tried on a file
// of its own.
bool CreationTimeCanBeSet() {
  wchar_t folder[MAX_PATH] = {};
  wchar_t probe[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"ct", 0, probe);
  const HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME wanted = {0x12345678, 0x01D00000};
  SetFileTime(file, &wanted, nullptr, nullptr);
  FILETIME got = {};
  GetFileTime(file, &got, nullptr, nullptr);
  CloseHandle(file);
  DeleteFileW(probe);
  return CompareFileTime(&got, &wanted) == 0;
}

// A read-only file, the other attribute that forbids writing, is tested on
// every system in file_layer_save_test.cpp.
TEST_F(FileWin32Test, SystemDatabaseOpensAndIsNotReplaced) {
  ASSERT_EQ(OpenLines({"h", "kept"}), 1);
  const std::wstring path = std::filesystem::path(dir.File("db.vrn")).wstring();
  const std::string before = ReadFile(dir.File("db.vrn"));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_SYSTEM));
  recorddb::Engine reader;
  EXPECT_EQ(reader.Open(dir.File("db.vrn"), ""), 1);
  EXPECT_EQ(reader.RecordCount(), 1);
  reader.SelectRecord(1);
  reader.SetField(1, "changed");
  EXPECT_EQ(reader.Save(), 0);
  EXPECT_EQ(reader.LastError(), EACCES);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_SYSTEM, 0u);
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileWin32Test, SaveKeepsTheFilesAttributesAndCreationTime) {
  ASSERT_EQ(OpenLines({"h", "old"}), 1);
  const std::wstring path = std::filesystem::path(dir.File("db.vrn")).wstring();
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), kept));
  WIN32_FILE_ATTRIBUTE_DATA before = {};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &before));
  Sleep(50);
  engine.SelectRecord(1);
  engine.SetField(1, "new");
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\r\nnew\r\n");
  WIN32_FILE_ATTRIBUTE_DATA after = {};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(after.dwFileAttributes & ~FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, kept);
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Wine on Linux cannot set a file's creation time at all.
  if (CreationTimeCanBeSet()) {
    EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &before.ftCreationTime), 0);
  }
}

// A virus scanner or an indexer opens a file without sharing for a moment:
// the save waits for it instead of failing.
TEST_F(FileWin32Test, SaveWaitsForAFileHeldForAMoment) {
  ASSERT_EQ(OpenLines({"h", "old"}), 1);
  const std::wstring path = std::filesystem::path(dir.File("db.vrn")).wstring();
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread scanner([held] {
    Sleep(400);
    CloseHandle(held);
  });
  engine.SelectRecord(1);
  engine.SetField(1, "new");
  EXPECT_EQ(engine.Save(), 1);
  scanner.join();
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), FingerprintLine() + "h\r\nnew\r\n");
  EXPECT_EQ(Files(), std::vector<std::wstring>{L"db.vrn"});
}

TEST_F(FileWin32Test, ErrorsWithoutAnErrnoCarryTheSystemsOwnText) {
  ASSERT_EQ(engine.Create(dir.File("db?.vrn"), "h", ""), 0);
  EXPECT_EQ(engine.Save(), 0);
  EXPECT_EQ(engine.LastError(), recorddb::kWindowsErrorBase + ERROR_INVALID_NAME);
  wchar_t expected[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_INVALID_NAME, 0, expected,
                 512, nullptr);
  const std::string text = recorddb::WindowsErrorText(engine.LastError());
  ASSERT_FALSE(text.empty());
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                      wide.data(), static_cast<int>(wide.size()))));
  EXPECT_EQ(std::wstring(expected).rfind(wide, 0), 0u) << text;
  EXPECT_EQ(recorddb::WindowsErrorText(ENOENT), "");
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

// A table of n records, each carrying mark.
std::string Table(int n, char mark) {
  std::string bytes = FingerprintLine() + "h\r\n";
  for (int i = 0; i < n; ++i) bytes += std::string(60, mark) + "\r\n";
  return bytes;
}

TEST_F(FileWin32Test, NamesLongerThanMaxPathAreSavedAndRead) {
  // A folder whose path passes 230 characters, and a database in it whose
  // full name has 250 and more; the temporary's name passes MAX_PATH.
  std::filesystem::path folder = dir.path();
  while (folder.wstring().size() < 190) folder /= std::wstring(40, L'f');
  folder /= std::wstring(232 - folder.wstring().size() - 1, L'g');
  ASSERT_TRUE(std::filesystem::create_directories(L"\\\\?\\" + folder.wstring()));
  for (const size_t length : {250u, 300u}) {
    const std::wstring wide = folder.wstring() + L"\\" + std::wstring(length - folder.wstring().size() - 5, L'n') + L".vrn";
    const std::string name(wide.begin(), wide.end());
    SCOPED_TRACE(std::to_string(name.size()) + " characters");
    engine.Create(name, "h", "");
    engine.AppendRecord();
    ASSERT_EQ(engine.SaveNew(), 1) << engine.LastError();
    engine.SelectRecord(1);
    engine.SetField(1, "again");
    ASSERT_EQ(engine.Save(), 1) << engine.LastError();
    recorddb::Engine reader;
    ASSERT_EQ(reader.Open(name, ""), 1) << reader.LastError();
    reader.SelectRecord(1);
    EXPECT_EQ(reader.GetField(1), "again");
    recorddb::fs::FileLock lock;
    EXPECT_EQ(lock.Acquire(name, nullptr), 0);
  }
}

// The lock is a lock on a file beside the database, which any process of
// any user that may read the folder meets, and no name in the system's
// object namespace that another user could take first.
TEST_F(FileWin32Test, TheLockIsARangeLockOnAFileBesideTheDatabase) {
  WriteFile(dir.File("db.vrn"), Table(1, 'x'));
  recorddb::fs::FileLock first;
  ASSERT_EQ(first.Acquire(dir.File("db.vrn"), nullptr), 0);
  const std::wstring lockFile = (dir.path() / L".db.vrn.recorddb-lock").wstring();
  const HANDLE other = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED range = {};
  EXPECT_FALSE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range))
      << "the lock file is not locked while the lock is held";
  CloseHandle(other);
}

}  // namespace
