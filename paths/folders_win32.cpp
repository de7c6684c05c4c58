// SPDX-License-Identifier: Apache-2.0
// The program's folder on Windows is that of the program's own module,
// read in UTF-16 however long its path; the installed data lie beside it.
#include <windows.h>

#include "paths/folders.hpp"
#include "paths/native_names.hpp"

namespace paths {

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t separator = path.find_last_of(L"\\/");
  path.resize(separator == std::wstring::npos ? 0 : separator);
  return EngineName(path).value_or("");
}

std::string InstalledDataFolder() { return ProgramFolder(); }

}  // namespace paths
