// SPDX-License-Identifier: Apache-2.0
// The user's data folder from the process's environment variables, as the
// desktop's conventions place it; its files are made and read through the
// file environment (recorddb::Env).
#include "userstore/user_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <optional>

#ifdef _WIN32
#include <filesystem>

#include "paths/native_names.hpp"
#endif

namespace userstore {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';

std::optional<std::string> DataFolder() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return std::nullopt;
  std::wstring folder = appData;
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  // A name with no GB18030 spelling is one the engine cannot name.
  return paths::EngineName(std::filesystem::path(folder + L"Chengyu")).value_or("");
}
#else
constexpr char kSeparator = '/';

std::optional<std::string> DataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return InFolder(dataHome, "chengyu");
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return InFolder(InFolder(InFolder(home, ".local"), "share"), "chengyu");
}
#endif

}  // namespace

std::string UserDataFolder(int& error, recorddb::Env& env) {
  const std::optional<std::string> folder = DataFolder();
  if (!folder || folder->empty()) {
    error = folder ? ENOENT : kNoHome;
    return "";
  }
  error = env.MakeFolders(*folder);
  return error == 0 ? *folder : "";
}

std::vector<std::string> FilesNamedAfter(const std::string& fileName, std::string_view suffix, recorddb::Env& env) {
  return env.FilesNamedAfter(fileName, suffix);
}

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Both "/a" and "/a/" with "b" give "/a/b"; an empty folder gives plain "b", not "/b".
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  return path + std::string(name);
}

bool StampOf(const std::string& fileName, FileStamp& stamp, recorddb::Env& env) {
  return env.StampOf(fileName, stamp) == 0;
}

}  // namespace userstore
