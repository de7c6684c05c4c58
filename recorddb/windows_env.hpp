// SPDX-License-Identifier: Apache-2.0
// The environment on Windows, and the table of system calls through which
// it makes every file call: creating, opening, reading, writing, flushing,
// dating, describing, finding, moving, deleting and locking files, and
// making folders.
//
// A WindowsEnv's calls are the system's own unless a test gives it others:
// one that fails a call as the disk or the file system could, or one that
// ends the save at a call as a kill would. Each environment has its own
// table; no other environment sees a test's calls. Only the environment and
// its tests use this header.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "recorddb/env.hpp"

namespace recorddb {

namespace fs {

// Each call has the Windows function's contract (FALSE, 0 or
// INVALID_HANDLE_VALUE with GetLastError set on failure).
struct WindowsCalls {
  std::function<HANDLE(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                       DWORD flags, HANDLE model)>
      createFile;
  std::function<BOOL(HANDLE handle)> closeHandle;
  std::function<BOOL(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped)> readFile;
  std::function<BOOL(HANDLE file, LPCVOID data, DWORD size, LPDWORD wrote, LPOVERLAPPED overlapped)> writeFile;
  std::function<BOOL(HANDLE file)> flushFileBuffers;
  std::function<BOOL(HANDLE file, const FILETIME* created, const FILETIME* accessed, const FILETIME* written)>
      setFileTime;
  std::function<BOOL(LPCWSTR from, LPCWSTR to, DWORD flags)> moveFileEx;
  std::function<BOOL(LPCWSTR name)> deleteFile;
  std::function<BOOL(LPCWSTR name, LPSECURITY_ATTRIBUTES security)> createDirectory;
  std::function<DWORD(LPCWSTR name)> getFileAttributes;
  std::function<BOOL(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID information)> getFileAttributesEx;
  std::function<BOOL(LPCWSTR name, SECURITY_INFORMATION wanted, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                     LPDWORD needed)>
      getFileSecurity;
  std::function<DWORD(HANDLE file, LPWSTR path, DWORD size, DWORD flags)> getFinalPathNameByHandle;
  std::function<BOOL(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information)> getFileInformationByHandle;
  std::function<DWORD(HANDLE file)> getFileType;
  // Sets names to the names that pattern (a folder and a wildcard) finds;
  // FALSE when it finds none or fails.
  std::function<BOOL(LPCWSTR pattern, std::vector<std::wstring>& names)> findFiles;
  std::function<BOOL(HANDLE file, DWORD flags, DWORD reserved, DWORD low, DWORD high, LPOVERLAPPED range)> lockFileEx;
};

// The system's own calls.
WindowsCalls SystemWindowsCalls();

class FaultPlan;

// calls, each first put to plan (fault_plan.hpp), which must outlive them.
WindowsCalls WithFaults(WindowsCalls calls, FaultPlan& plan);

}  // namespace fs

class WindowsEnv : public Env {
 public:
  explicit WindowsEnv(fs::WindowsCalls calls = fs::SystemWindowsCalls());

  // The calls in force; a test may replace any of them between operations.
  fs::WindowsCalls& calls() { return calls_; }

  fs::PathKind KindOf(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, fs::FileAttributes& attributes, int& error,
                                             fs::Links links) override;
  int ReplaceContents(const std::string& path, std::string_view contents, const fs::FileAttributes& loaded,
                      fs::Links links) override;
  int CreateWithContents(const std::string& path, std::string_view contents) override;
  int CreateEmptyFile(const std::string& path) override;
  int CreatePrivateCopy(const std::string& path, ByteSource& source) override;
  int RenameWithoutReplacing(const std::string& from, const std::string& to) override;
  int MakeFolders(const std::string& path) override;
  std::vector<std::string> FilesNamedAfter(const std::string& path, std::string_view suffix) override;
  int StampOf(const std::string& path, fs::FileStamp& stamp) override;
  int LockFile(const std::string& path, const std::function<void()>& stillWaiting, fs::Links links,
               intptr_t& handle) override;
  void UnlockFile(intptr_t handle) override;

 private:
  fs::WindowsCalls calls_;
};

}  // namespace recorddb
