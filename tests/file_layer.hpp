// SPDX-License-Identifier: Apache-2.0
// What the typed suites of the file layer share (file_layer_test.cpp,
// file_layer_save_test.cpp): the two ways their environment makes its calls,
// the fixture, and each system's answer where the systems differ in a name,
// a call or a means (a pipe, an unwritable file, another process) but not in
// what the layer promises.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_names.hpp"
#include "recorddb/fault_plan.hpp"
#include "test_support.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#endif

namespace testing_support {

#ifdef _WIN32
// The calls of a save that the faults hit: those that create, write, flush,
// date, move or delete.
inline const std::set<std::string> kSaveCalls = {"createFile", "writeFile",  "flushFileBuffers",
                                                 "setFileTime", "moveFileEx", "deleteFile"};
// The calls that write a file's bytes, make them durable, and move the
// temporary into the file's place.
inline const std::string kWriteCallName = "writeFile";
inline const std::string kSyncCallName = "flushFileBuffers";
inline const std::string kMoveCallName = "moveFileEx";

// Windows has no named pipe in a folder.
constexpr bool kHasPipes = false;
inline bool MakePipe(const std::string&) { return false; }

// The calls that a failed save names: a save into a missing folder fails
// where it looks for the file's final path, on the file itself.
inline const std::string kNoFolderCall = "CreateFileW";
// The call that tells what a path names, as the plan counts it and as a
// failure names it.
inline const std::string kLookCallName = "getFileAttributes";
inline const std::string kLookCall = "GetFileAttributesW";
inline const std::string kWriteCall = "WriteFile";
inline std::string NoFolderPath(const std::string&, const std::string& file) { return file; }

// Whether a failure's path names path: the system spells a final path its
// own way (its case, its drive), so the two are compared as places.
inline bool SamePath(const std::string& failed, const std::string& path) {
  std::error_code failedError;
  std::error_code pathError;
  const std::filesystem::path a = std::filesystem::weakly_canonical(failed, failedError);
  const std::filesystem::path b = std::filesystem::weakly_canonical(path, pathError);
  return !failedError && !pathError && a == b;
}

// The same file by another spelling of its name: its letters' other case.
inline std::string OtherSpelling(const std::string& path) {
  const std::filesystem::path p(path);
  std::string name = p.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return (p.parent_path() / name).string();
}
#else
// The calls of a save that the faults hit: those that create, write, sync,
// give owners and modes, link, rename or remove.
inline const std::set<std::string> kSaveCalls = {"open",   "write",  "fsync",  "fchown",
                                                 "fchmod", "linkat", "rename", "unlink"};
inline const std::string kWriteCallName = "write";
inline const std::string kSyncCallName = "fsync";
inline const std::string kMoveCallName = "rename";

constexpr bool kHasPipes = true;
inline bool MakePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// The calls that a failed save names: a save into a missing folder fails
// at the open of its temporary, in the folder.
inline const std::string kNoFolderCall = "open";
// The call that tells what a path names, as the plan counts it and as a
// failure names it.
inline const std::string kLookCallName = "stat";
inline const std::string kLookCall = "stat";
inline const std::string kWriteCall = "write";
inline std::string NoFolderPath(const std::string& folder, const std::string&) { return folder; }

// Whether a failure's path is path, spelt as the engine spells it.
inline bool SamePath(const std::string& failed, const std::string& path) { return failed == path; }

// The same file by another spelling of its name, through its folder's "." entry.
inline std::string OtherSpelling(const std::string& path) {
  const std::filesystem::path p(path);
  return (p.parent_path() / "." / p.filename()).string();
}
#endif

// Makes a file unwritable for everyone while it lives, root included where
// the system allows: the read-only attribute on Windows; elsewhere read-only
// permission bits and, where the file system has it, the immutable flag.
class UnwritableFile {
 public:
  explicit UnwritableFile(const std::string& path) : path_(path) { Set(true); }
  ~UnwritableFile() { Set(false); }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  // Whether the file is unwritable now. On Windows the read-only attribute
  // says so, whoever asks (Wine run by root lets root write it regardless).
  bool Unwritable() const {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(std::filesystem::path(path_).wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    const int fd = ::open(path_.c_str(), O_RDWR);
    if (fd >= 0) ::close(fd);
    return fd < 0;
#endif
  }

  // The cause a save of the file is refused with: permission denied, or
  // the operation not permitted on an immutable file.
  int Refusal() const { return immutable_ ? EPERM : EACCES; }

 private:
  void Set(bool on) {
#ifdef _WIN32
    SetFileAttributesW(std::filesystem::path(path_).wstring().c_str(),
                       on ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
    if (on) ::chmod(path_.c_str(), 0444);
    const int fd = ::open(path_.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      immutable_ = on && set;
    }
    if (fd >= 0) ::close(fd);
#endif
  }
  std::string path_;
  bool immutable_ = false;
};

// Another process of this program's user, running until End, which a
// temporary's name can name as its owner.
class OtherProcess {
 public:
  OtherProcess() {
#ifdef _WIN32
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_list_tests";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process_)) {
      return;
    }
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process_.hProcess, &created, &ended, &kernel, &user)) return;
    owner_ = {process_.dwProcessId, static_cast<uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime};
#else
    pid_ = ::fork();
    if (pid_ == 0) {
      ::pause();
      ::_exit(0);
    }
    if (pid_ > 0) owner_ = {static_cast<uint64_t>(pid_), StartOf(pid_)};
#endif
  }
  ~OtherProcess() { End(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // Its process ID and start time, as a temporary's name holds them; pid 0
  // when the process could not be started.
  const recorddb::fs::TemporaryOwner& owner() const { return owner_; }

  // Ends the process and waits until it has ended.
  void End() {
#ifdef _WIN32
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 9);
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
#else
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
#endif
  }

 private:
#ifdef _WIN32
  PROCESS_INFORMATION process_ = {};
#else
  // When process pid started, field 22 of /proc/PID/stat.
  static uint64_t StartOf(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    return std::stoull(field);
  }
  pid_t pid_ = -1;
#endif
  recorddb::fs::TemporaryOwner owner_;
};

// The path in folder of a temporary that a save of the file named base by
// owner would write, as the system spells its names.
inline std::filesystem::path TemporaryPath(const std::filesystem::path& folder, const std::string& base,
                                           const recorddb::fs::TemporaryOwner& owner) {
#ifdef _WIN32
  return folder / recorddb::fs::TemporaryName<wchar_t>(std::filesystem::path(base).wstring(), owner, 255);
#else
  return folder / recorddb::fs::TemporaryName<char>(base, owner, 255);
#endif
}

// The names in folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline size_t FolderEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The system's environment with its calls as they are.
struct SystemCallsAsTheyAre {
  static void Prepare(SystemEnv&, recorddb::fs::FaultPlan&) {}
};

// The same calls through a fault plan that injects nothing.
struct ThroughAnEmptyFaultPlan {
  static void Prepare(SystemEnv& env, recorddb::fs::FaultPlan& plan) {
    env.calls() = recorddb::fs::WithFaults(SystemCalls(), plan);
  }
};

using CallVariants = ::testing::Types<SystemCallsAsTheyAre, ThroughAnEmptyFaultPlan>;

// An engine test whose environment makes its calls as Calls says.
template <typename Calls>
class FileLayerFixture : public EngineTest {
 protected:
  FileLayerFixture() { Calls::Prepare(env, noFaults_); }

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

 private:
  recorddb::fs::FaultPlan noFaults_;
};

}  // namespace testing_support
