// SPDX-License-Identifier: Apache-2.0
// Where the user's own files live: $XDG_DATA_HOME/chengyu (by default
// ~/.local/share/chengyu) on Linux, %APPDATA%\Chengyu on Windows. File
// names here are spelt as the engine spells them (GB18030 on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace userstore {

// Returns the user's data folder, creating it (and its parents) when missing;
// "" with error set (an errno value) when there is no home to put it in or it
// cannot be created.
std::string UserDataFolder(int& error);

// Returns name inside folder, with the system's path separator.
std::string InFolder(std::string_view folder, std::string_view name);

// What tells one version of a file from the next: its last change and size.
struct FileStamp {
  int64_t changed = 0;
  uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// Returns fileName's stamp; false when it cannot be read (no such file).
bool StampOf(const std::string& fileName, FileStamp& stamp);

// Creates fileName empty when nothing is there, leaving an existing file as
// it is. Returns 0 or the cause (an errno value).
int CreateIfMissing(const std::string& fileName);

}  // namespace userstore
