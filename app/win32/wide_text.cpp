// SPDX-License-Identifier: Apache-2.0
// Code page 54936 (GB18030) where the system has it, else 936 (GBK), which
// holds every character of the dictionary's texts.
#include "app/win32/wide_text.hpp"

#include <windows.h>

#include <climits>

namespace dictionary {

namespace {

UINT TextCodePage() {
  static const UINT codePage = IsValidCodePage(54936) ? 54936 : 936;
  return codePage;
}

}  // namespace

std::wstring ToWide(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > INT_MAX) return std::wstring();
  const int size = static_cast<int>(gbk.size());
  const int length = MultiByteToWideChar(TextCodePage(), 0, gbk.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(TextCodePage(), 0, gbk.data(), size, wide.data(), length);
  return wide;
}

std::string FromWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return std::string();
  const int size = static_cast<int>(wide.size());
  const UINT codePage = TextCodePage();
  // 54936 reports a character it cannot hold through WC_ERR_INVALID_CHARS;
  // 936 through usedDefault.
  const bool strict = codePage == 54936;
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = strict ? nullptr : &usedDefault;
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefaultOut);
  if (length <= 0 || usedDefault) return std::string();
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr, usedDefaultOut);
  return bytes;
}

}  // namespace dictionary
