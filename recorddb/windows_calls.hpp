// SPDX-License-Identifier: Apache-2.0
// The system calls through which the Windows file layer creates, writes,
// flushes, dates, moves and deletes files.
//
// They are the system's own unless a test installs others: one that fails a
// call as the disk or the file system could, or one that ends the save at a
// call as a kill would. Only the file layer and its tests use this header.
#pragma once

#include <windows.h>

namespace recorddb::fs {

struct WindowsCalls {
  HANDLE(WINAPI* createFile)(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE model);
  BOOL(WINAPI* writeFile)(HANDLE file, LPCVOID data, DWORD size, LPDWORD wrote, LPOVERLAPPED overlapped);
  BOOL(WINAPI* flushFileBuffers)(HANDLE file);
  BOOL(WINAPI* setFileTime)(HANDLE file, const FILETIME* created, const FILETIME* accessed, const FILETIME* written);
  BOOL(WINAPI* moveFileEx)(LPCWSTR from, LPCWSTR to, DWORD flags);
  BOOL(WINAPI* deleteFile)(LPCWSTR name);
};

// The calls in force; a test may replace any of them and must put the
// system's back (SystemWindowsCalls) when it ends.
WindowsCalls& ActiveWindowsCalls();

// The system's own calls.
WindowsCalls SystemWindowsCalls();

}  // namespace recorddb::fs
