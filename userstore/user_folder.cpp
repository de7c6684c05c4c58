// SPDX-License-Identifier: Apache-2.0
// The user's data folder from the environment, as the desktop's conventions
// place it, and the few folder and file calls the store needs besides the
// engine's own.
#include "userstore/user_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include "codec/gb18030_wide.hpp"
#endif

namespace userstore {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';

// Converts to wide text first because a path built from narrow bytes on Windows would be read in
// the process's code page, not as GB18030. A name that cannot be converted gives nullopt, which
// callers treat as a file that is not there.
std::optional<std::filesystem::path> NativePath(const std::string& name) {
  const std::optional<std::wstring> wide = codec::Gb18030ToWide(name);
  if (!wide) return std::nullopt;
  return std::filesystem::path(*wide);
}

std::optional<std::string> EngineName(const std::filesystem::path& path) {
  return codec::WideToGb18030(path.wstring());
}

std::optional<std::filesystem::path> DataFolderPath() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return std::nullopt;
  return std::filesystem::path(appData) / L"Chengyu";
}
#else
constexpr char kSeparator = '/';

std::optional<std::filesystem::path> NativePath(const std::string& name) { return std::filesystem::path(name); }

std::optional<std::string> EngineName(const std::filesystem::path& path) { return path.string(); }

std::optional<std::filesystem::path> DataFolderPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "chengyu";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; otherwise the result would be the relative
  // .local/share/chengyu, which depends on the current directory.
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "chengyu";
}
#endif

}  // namespace

std::string UserDataFolder(int& error) {
  const std::optional<std::filesystem::path> folder = DataFolderPath();
  // The name is converted before any folder is created, so a path the engine could not spell ends
  // in ENOENT and leaves nothing on disk.
  const std::optional<std::string> name = folder ? EngineName(*folder) : std::nullopt;
  if (!name) {
    error = ENOENT;
    return "";
  }
  std::error_code failure;
  std::filesystem::create_directories(*folder, failure);
  // Tests the error code, not the call's result, which is also false when the folder already
  // exists.
  if (failure) {
    // On Windows the code is a system one, so it is mapped to its errno counterpart: access
    // denied, 5, becomes EACCES, 13.
    error = failure.default_error_condition().value();
    return "";
  }
  error = 0;
  return *name;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Both "/a" and "/a/" with "b" give "/a/b"; an empty folder gives plain "b", not "/b".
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
  // Written only once both reads succeed, so a failure leaves the caller's stamp untouched. The
  // tick count uses the library's file clock, so it suits equality tests, not comparison with
  // seconds since 1970.
  stamp = FileStamp{static_cast<int64_t>(changed.time_since_epoch().count()), static_cast<uint64_t>(size)};
  return true;
}

int CreateIfMissing(const std::string& fileName) {
  const std::optional<std::filesystem::path> path = NativePath(fileName);
  if (!path) return ENOENT;
  // Appending creates a missing file and never truncates one being saved.
  std::ofstream file(*path, std::ios::binary | std::ios::app);
  // EACCES stands in when errno is zero, so a failed open never returns 0, which means success.
  return file ? 0 : (errno != 0 ? errno : EACCES);
}

}  // namespace userstore
