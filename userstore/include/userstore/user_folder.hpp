// SPDX-License-Identifier: Apache-2.0
// Where the user's own files live: $XDG_DATA_HOME/chengyu (by default
// ~/.local/share/chengyu) on Linux, %APPDATA%\Chengyu on Windows. File
// names here are spelt as the engine spells them (GB18030 on Windows), and
// every file call goes through the environment given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/env.hpp"
#include "recorddb/file_system.hpp"

namespace userstore {

// UserDataFolder's error when no variable (XDG_DATA_HOME, HOME, APPDATA)
// names where the folder goes; apart from every errno value.
inline constexpr int kNoHome = -1;

// Returns the user's data folder, creating it (and any missing parents)
// readable by the user alone (0700) when missing; "" with error set
// (kNoHome, or an errno value when it cannot be created) otherwise.
std::string UserDataFolder(int& error, recorddb::Env& env = recorddb::Env::Default());

// Returns the regular files in fileName's folder whose names are fileName's
// own followed by suffix and anything after it, spelt as fileName is.
std::vector<std::string> FilesNamedAfter(const std::string& fileName, std::string_view suffix,
                                         recorddb::Env& env = recorddb::Env::Default());

// Returns name inside folder, with the system's path separator.
std::string InFolder(std::string_view folder, std::string_view name);

// What tells one version of a file from the next: its last change and size.
using FileStamp = recorddb::fs::FileStamp;

// Returns fileName's stamp; false when it cannot be read (no such file).
bool StampOf(const std::string& fileName, FileStamp& stamp, recorddb::Env& env = recorddb::Env::Default());

}  // namespace userstore
