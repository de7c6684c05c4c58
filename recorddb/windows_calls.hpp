// SPDX-License-Identifier: Apache-2.0
// The table of system calls through which the environment on Windows
// (system_env.hpp) makes every file call: creating, opening, reading, writing, flushing,
// dating, describing, finding, moving, deleting and locking files, and
// making folders.
//
// A SystemEnv's calls are the system's own unless a test gives it others:
// one that fails a call as the disk or the file system could, or one that
// ends the save at a call as a kill would. Each environment has its own
// table; no other environment sees a test's calls. Only the environment and
// its tests use this header.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>


namespace recorddb::fs {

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

}  // namespace recorddb::fs
