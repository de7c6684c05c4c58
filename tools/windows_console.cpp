// SPDX-License-Identifier: Apache-2.0
#include "tools/windows_console.hpp"

#include <windows.h>

#include <shellapi.h>

namespace tools {

namespace {

std::string ToUtf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The length counts the terminating NUL: 0 means the conversion failed, 1 an empty text.
  if (length <= 1) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  // Drops the NUL that was converted too: "ab" gives length 3 and leaves 2 bytes.
  text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> PrepareWindowsConsole() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(ToUtf8(wide[i]));
  // The pointers and their strings share one block, so this frees both, once the loop has copied
  // them.
  LocalFree(wide);
  return arguments;
}

}  // namespace tools
