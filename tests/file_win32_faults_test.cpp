// SPDX-License-Identifier: Apache-2.0
// Windows saves that fail or end part way: each call of a save through the
// fault-injecting environment's calls fails in turn, or ends the save right
// after it has run as a kill would (the calls after it never come, nothing
// is cleaned up); every time the database must be its old file or the new
// one, whole, and a failed save leaves no temporary. Also names longer than
// MAX_PATH, and what the lock does not rely on.
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fault_scope.hpp"
#include "recorddb/byte_source.hpp"
#include "recorddb/env.hpp"
#include "recorddb/windows_env.hpp"
#include "test_support.hpp"

namespace {

using recorddb::fs::FaultPlan;
using testing_support::FaultScope;
using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Ends a save where a kill would.
struct Killed {};

enum class Fault { kFail, kKill };

// The calls of a save that the faults hit: those that create, write, flush,
// date, move or delete.
const std::set<std::string> kSaveCalls = {"createFile", "writeFile",  "flushFileBuffers",
                                          "setFileTime", "moveFileEx", "deleteFile"};

std::vector<std::wstring> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// A table of n records, each carrying mark.
std::string Table(int n, char mark) {
  std::string bytes = FingerprintLine() + "h\r\n";
  for (int i = 0; i < n; ++i) bytes += std::string(60, mark) + "\r\n";
  return bytes;
}

class FileWin32FaultsTest : public testing_support::EngineTest {};

TEST_F(FileWin32FaultsTest, AFailureOrKillAtEveryCallLeavesTheOldFileOrTheNew) {
  const std::string path = dir.File("db.vrn");
  const std::string oldBytes = Table(3, 'o');
  const std::string newBytes = Table(500, 'n');
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "replacing a file" : "making a new file");
    // Loads the new table as the file path (loaded from it when it exists).
    const auto prepare = [&] {
      std::filesystem::remove_all(dir.path());
      std::filesystem::create_directory(dir.path());
      if (exists) WriteFile(path, oldBytes);
      recorddb::MemorySource source(newBytes);
      ASSERT_EQ(engine.Load(source, path, "", exists ? recorddb::fs::FileAttributes{true, 0666, 0}
                                                     : recorddb::fs::FileAttributes{}),
                1);
    };
    prepare();
    int calls = 0;
    {
      const FaultScope counting(env, FaultPlan().Counting(kSaveCalls));
      ASSERT_EQ(engine.Save(), 1);
      calls = counting.plan().counted();
    }
    ASSERT_GT(calls, 3);
    for (const Fault kind : {Fault::kFail, Fault::kKill}) {
      for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE(std::string(kind == Fault::kFail ? "failing" : "killed at") + " call " + std::to_string(at));
        prepare();
        bool killed = false;
        int32_t saved = 0;
        {
          FaultPlan plan;
          plan.Counting(kSaveCalls);
          // As for a killed process, the system closes a file that the
          // stopping call opened.
          if (kind == Fault::kFail) plan.FailCall(at, EIO);
          if (kind == Fault::kKill) plan.StopAfter(at, [] { throw Killed{}; });
          const FaultScope faults(env, plan);
          try {
            saved = engine.Save();
          } catch (const Killed&) {
            killed = true;
          }
        }
        const bool present = std::filesystem::exists(path);
        const std::string bytes = present ? ReadFile(path) : "";
        EXPECT_TRUE((exists && present && bytes == oldBytes) || (present && bytes == newBytes) || (!exists && !present))
            << (present ? std::to_string(bytes.size()) + " bytes" : "no database at all");
        if (saved == 1) {
          EXPECT_EQ(bytes, newBytes);
        }
        if (!killed && saved == 0) {
          // A failed save leaves no temporary, except where it holds the only copy.
          EXPECT_EQ(FilesIn(dir.path()).size(), present ? 1u : 0u);
        }
      }
    }
  }
}

TEST_F(FileWin32FaultsTest, NamesLongerThanMaxPathAreSavedAndRead) {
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
TEST_F(FileWin32FaultsTest, TheLockIsARangeLockOnAFileBesideTheDatabase) {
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
