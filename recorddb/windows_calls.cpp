// SPDX-License-Identifier: Apache-2.0
// The system's own calls behind WindowsCalls, and the process's default
// environment, which makes them.
#include "system_env.hpp"

namespace recorddb {

namespace fs {

namespace {

// Supplies the real system functions for a WindowsCalls table, and the one environment the process
// shares. FindFiles folds the open, next and close steps of a search into a single call; it clears
// names only once the search has opened, so a failed search leaves the caller's list as it was.
BOOL FindFiles(LPCWSTR pattern, std::vector<std::wstring>& names) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return FALSE;
  names.clear();
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return TRUE;
}

}  // namespace

WindowsCalls SystemWindowsCalls() {
  // Matched to the members by position: exchanging DeleteFileW and GetFileAttributesW would still
  // compile.
  return WindowsCalls{CreateFileW,
                      CloseHandle,
                      ReadFile,
                      WriteFile,
                      FlushFileBuffers,
                      SetFileTime,
                      MoveFileExW,
                      DeleteFileW,
                      CreateDirectoryW,
                      GetFileAttributesW,
                      GetFileAttributesExW,
                      GetFileSecurityW,
                      GetFinalPathNameByHandleW,
                      GetFileInformationByHandle,
                      GetFileType,
                      FindFiles,
                      LockFileEx};
}

}  // namespace fs

Env& Env::Default() {
  // Built on the first call, then shared by later callers.
  static SystemEnv env;
  return env;
}

}  // namespace recorddb
