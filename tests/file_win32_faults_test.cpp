// SPDX-License-Identifier: Apache-2.0
// Windows saves that fail or end part way: each call of a save through the
// table of Windows calls of its environment fails in turn, or ends the save right
// after it has run as a kill would (the calls after it never come, nothing
// is cleaned up); every time the database must be its old file or the new
// one, whole, and a failed save leaves no temporary. Also names longer than
// MAX_PATH, and what the lock does not rely on.
#include <windows.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "recorddb/byte_source.hpp"
#include "recorddb/env.hpp"
#include "recorddb/windows_env.hpp"
#include "test_support.hpp"

namespace {

using recorddb::fs::SystemWindowsCalls;
using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Ends a save where a kill would.
struct Killed {};

enum class Fault { kNone, kFail, kKill };

// The call of a save that the fault hits (counted from 0), and the calls seen.
Fault fault = Fault::kNone;
int faultAt = -1;
int callsSeen = 0;

// Runs real, or fails it, or runs it and then ends the save.
template <typename Result, typename Real, typename... Args>
Result Intercept(Real real, Result failed, Args... args) {
  if (callsSeen++ != faultAt || fault == Fault::kNone) return real(args...);
  if (fault == Fault::kFail) {
    SetLastError(ERROR_WRITE_FAULT);
    return failed;
  }
  const Result result = real(args...);
  if constexpr (std::is_same_v<Result, HANDLE>) {
    if (result != INVALID_HANDLE_VALUE) CloseHandle(result);  // as the system does for a killed process
  }
  throw Killed{};
}

// Installs the intercepting calls in env for one test, and puts the system's back.
class InterceptedCalls {
 public:
  explicit InterceptedCalls(recorddb::WindowsEnv& env) : env_(env) {
    recorddb::fs::WindowsCalls& calls = env.calls();
    calls.createFile = [](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                          DWORD flags, HANDLE model) {
      return Intercept(CreateFileW, INVALID_HANDLE_VALUE, name, access, share, security, disposition, flags, model);
    };
    calls.writeFile = [](HANDLE file, LPCVOID data, DWORD size, LPDWORD wrote, LPOVERLAPPED overlapped) {
      return Intercept(::WriteFile, FALSE, file, data, size, wrote, overlapped);
    };
    calls.flushFileBuffers = [](HANDLE file) { return Intercept(FlushFileBuffers, FALSE, file); };
    calls.setFileTime = [](HANDLE file, const FILETIME* created, const FILETIME* accessed, const FILETIME* written) {
      return Intercept(SetFileTime, FALSE, file, created, accessed, written);
    };
    calls.moveFileEx = [](LPCWSTR from, LPCWSTR to, DWORD flags) { return Intercept(MoveFileExW, FALSE, from, to, flags); };
    calls.deleteFile = [](LPCWSTR name) { return Intercept(DeleteFileW, FALSE, name); };
  }
  ~InterceptedCalls() {
    env_.calls() = SystemWindowsCalls();
    fault = Fault::kNone;
  }
  InterceptedCalls(const InterceptedCalls&) = delete;
  InterceptedCalls& operator=(const InterceptedCalls&) = delete;

 private:
  recorddb::WindowsEnv& env_;
};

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
      const InterceptedCalls intercepted(env);
      callsSeen = 0;
      ASSERT_EQ(engine.Save(), 1);
      calls = callsSeen;
    }
    ASSERT_GT(calls, 3);
    for (const Fault kind : {Fault::kFail, Fault::kKill}) {
      for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE(std::string(kind == Fault::kFail ? "failing" : "killed at") + " call " + std::to_string(at));
        prepare();
        bool killed = false;
        int32_t saved = 0;
        {
          const InterceptedCalls intercepted(env);
          fault = kind;
          faultAt = at;
          callsSeen = 0;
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
