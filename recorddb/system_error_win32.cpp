// SPDX-License-Identifier: Apache-2.0
// Error codes become errno values where one fits. Texts come from
// FormatMessageW with the system's message table and the user's default
// language, trimmed so that they fit inside the tool's sentence.
#include "system_error_win32.hpp"

#include <windows.h>

#include <cerrno>

namespace recorddb {

// Translates between Windows error codes and the one int in which causes are reported, and fetches
// the system's message for codes that fit no errno value. A code listed in the switch loses its
// identity, as several share one errno value. Another code is kept by adding kWindowsErrorBase,
// which WindowsErrorOfErrno and WindowsErrorText subtract again: 1224 travels as 0x20000000 +
// 1224.
int ErrnoOfWindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return EIO;
    default:
      return kWindowsErrorBase + static_cast<int>(code);
  }
}

// Carried codes are taken first, since no case label matches them. The way back can change a code:
// ERROR_PATH_NOT_FOUND becomes ENOENT and returns as ERROR_FILE_NOT_FOUND.
unsigned long WindowsErrorOfErrno(int error) {
  if (IsWindowsError(error)) return static_cast<unsigned long>(error - kWindowsErrorBase);
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_DIRECTORY;
    case EACCES: return ERROR_ACCESS_DENIED;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case ENOSPC: return ERROR_DISK_FULL;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_GEN_FAILURE;
  }
}

// Must run before another system call, which may overwrite the thread's last error.
int LastWindowsError() { return ErrnoOfWindowsError(GetLastError()); }

std::string WindowsErrorText(int32_t error) {
  if (!IsWindowsError(error)) return "";
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the function wants the address of the pointer, hence the cast, and
  // LocalFree must release the text.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(error - kWindowsErrorBase), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text == nullptr ? L"" : text, length);
  LocalFree(text);
  // "Access is denied.\r\n" loses three characters here; U+3002 is the Chinese full stop.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.' || wide.back() == L'\x3002')) {
    wide.pop_back();
  }
  // The first call only measures. The length is passed explicitly, so no terminating NUL is
  // counted.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace recorddb
