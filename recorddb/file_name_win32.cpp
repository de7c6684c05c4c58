// SPDX-License-Identifier: Apache-2.0
#include "recorddb/file_name_win32.hpp"

#include <windows.h>

#include <climits>

namespace recorddb {

std::optional<std::wstring> WideFileName(std::string_view name) {
  if (name.empty() || name.size() > INT_MAX || name.find('\0') != std::string_view::npos) return std::nullopt;
  static const UINT codePage = IsValidCodePage(54936) ? 54936 : 936;
  const int size = static_cast<int>(name.size());
  const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), length);
  return wide;
}

}  // namespace recorddb
