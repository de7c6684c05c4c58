// SPDX-License-Identifier: Apache-2.0
#include "file_name_win32.hpp"

#include <windows.h>

#include "paths/native_names.hpp"

namespace recorddb {

std::optional<std::wstring> WideFileName(std::string_view name) {
  // A NUL inside the name would end it early in calls that take a C string, so another file would
  // be opened.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return paths::NativeName(name);
}

std::wstring ExtendedPath(const std::wstring& name) {
  if (name.rfind(L"\\\\?\\", 0) == 0 || name.rfind(L"\\\\.\\", 0) == 0) return name;
  // The prefix turns off the system's own handling of "..", "/" and relative names, so they are
  // resolved first.
  const DWORD room = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring full(room, L'\0');
  const DWORD length = room == 0 ? 0 : GetFullPathNameW(name.c_str(), room, full.data(), nullptr);
  // Success gives the length without the NUL, so below room; a larger value means the path outgrew
  // the buffer between the calls.
  if (length == 0 || length >= room) return name;
  full.resize(length);
  // \\server\share\a becomes \\?\UNC\server\share\a.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace recorddb
