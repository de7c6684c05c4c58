// SPDX-License-Identifier: Apache-2.0
// FormatMessageW with the system's message table and the user's default
// language; the text is trimmed so that it fits inside the tool's sentence.
#include "recorddb/system_error_win32.hpp"

#include <windows.h>

namespace recorddb {

std::string WindowsErrorText(int32_t error) {
  if (!IsWindowsError(error)) return "";
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(error - kWindowsErrorBase), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text == nullptr ? L"" : text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.' || wide.back() == L'\x3002')) {
    wide.pop_back();
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace recorddb
