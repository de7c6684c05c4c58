// SPDX-License-Identifier: Apache-2.0
// The user's data folder from the environment, as the desktop's conventions
// place it, and the few folder calls the store needs besides the engine's
// own file calls.
#include "userstore/user_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include "codec/gb18030_wide.hpp"
#endif

namespace userstore {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';

std::optional<std::filesystem::path> NativePath(const std::string& name) {
  const std::optional<std::wstring> wide = codec::Gb18030ToWide(name);
  if (!wide) return std::nullopt;
  return std::filesystem::path(*wide);
}

std::optional<std::string> EngineName(const std::filesystem::path& path) {
  return codec::WideToGb18030(path.wstring());
}

std::wstring NativeText(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::optional<std::filesystem::path> DataFolderPath() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return std::nullopt;
  return std::filesystem::path(appData) / L"Chengyu";
}
#else
constexpr char kSeparator = '/';

std::optional<std::filesystem::path> NativePath(const std::string& name) { return std::filesystem::path(name); }

std::optional<std::string> EngineName(const std::filesystem::path& path) { return path.string(); }

std::string NativeText(std::string_view ascii) { return std::string(ascii); }

std::optional<std::filesystem::path> DataFolderPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "chengyu";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "chengyu";
}
#endif

// Makes folder and its missing parents, each one readable by this user
// alone, as the XDG rules ask of the folders they name; 0 or the cause.
int MakeFolders(const std::filesystem::path& folder) {
  std::error_code failure;
  if (std::filesystem::is_directory(folder, failure)) return 0;
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) {
    if (const int error = MakeFolders(parent)) return error;
  }
  if (std::filesystem::create_directory(folder, failure)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, failure);
  }
  return failure ? failure.default_error_condition().value() : 0;
}

}  // namespace

std::string UserDataFolder(int& error) {
  const std::optional<std::filesystem::path> folder = DataFolderPath();
  const std::optional<std::string> name = folder ? EngineName(*folder) : std::nullopt;
  if (!name) {
    error = folder ? ENOENT : kNoHome;
    return "";
  }
  error = MakeFolders(*folder);
  return error == 0 ? *name : "";
}

std::vector<std::string> FilesNamedAfter(const std::string& fileName, std::string_view suffix) {
  std::vector<std::string> names;
  const std::optional<std::filesystem::path> path = NativePath(fileName);
  if (!path) return names;
  const std::filesystem::path::string_type prefix = path->filename().native() + NativeText(suffix);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path->parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::filesystem::path::string_type name = entry->path().filename().native();
    if (name.compare(0, prefix.size(), prefix) != 0 || !entry->is_regular_file(error)) continue;
    if (const std::optional<std::string> engineName = EngineName(entry->path())) names.push_back(*engineName);
  }
  return names;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  return path + std::string(name);
}

bool StampOf(const std::string& fileName, FileStamp& stamp) {
  const std::optional<std::filesystem::path> path = NativePath(fileName);
  if (!path) return false;
  std::error_code error;
  const auto changed = std::filesystem::last_write_time(*path, error);
  if (error) return false;
  const uintmax_t size = std::filesystem::file_size(*path, error);
  if (error) return false;
  stamp = FileStamp{static_cast<int64_t>(changed.time_since_epoch().count()), static_cast<uint64_t>(size)};
  return true;
}

}  // namespace userstore
