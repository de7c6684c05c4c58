// SPDX-License-Identifier: Apache-2.0
// RunDictionary: start-up in its fixed order, then the event loop. The
// database is data.vrn in the working directory, or, when there is none
// there, the installed one; never one beside the program itself.
#include "app/startup.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/event_loop.hpp"
#ifdef _WIN32
#include "codec/gb18030_wide.hpp"
#endif

namespace dictionary {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
constexpr std::string_view kSeparators = "\\/";
#else
constexpr char kSeparator = '/';
constexpr std::string_view kSeparators = "/";
#endif

// 无法读取数据库文件:
constexpr const char* kCannotRead = "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE:";

// Whether anything is at path, a name spelt as the engine spells file names.
bool Exists(const std::string& path) {
  std::error_code error;
#ifdef _WIN32
  const std::optional<std::wstring> wide = codec::Gb18030ToWide(path);
  return wide && std::filesystem::exists(std::filesystem::path(*wide), error);
#else
  return std::filesystem::exists(path, error);
#endif
}

}  // namespace

std::string Platform::WorkingDirectory() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::string(".") : directory.string();
}

std::string DatabasePath(std::string_view directory) {
  std::string path(directory);
  if (path.empty() || kSeparators.find(path.back()) == std::string_view::npos) path += kSeparator;
  return path + "data.vrn";
}

std::string ChooseDatabase(std::string_view workingDirectory, std::string_view dataDirectory) {
  const std::string working = DatabasePath(workingDirectory);
  if (Exists(working) || dataDirectory.empty()) return working;
  const std::string installed = DatabasePath(dataDirectory);
  return Exists(installed) ? installed : working;
}

int32_t OpenDictionary(Platform& platform, const std::string& fileName) {
  DbSetMessageHandler([&platform](const DbMessage& message) { platform.ShowMessage(message); });
  const int32_t opened = DbOpen(fileName, "");
  const int32_t cause = DbLastError();
  const bool engineSpoke = cause == ENOENT || cause == kDbWrongPassword || cause == kDbNotADatabase;
  if (opened == 0 && !engineSpoke) {
    platform.ShowMessage(DbMessage{kDbErrorTitle, std::string(kCannotRead) + "\r\n" + platform.FileNameText(fileName), false});
  }
  return opened;
}

int RunDictionary(Platform& platform) {
  platform.MakeInterfaceFont();
  OpenDictionary(platform, ChooseDatabase(platform.WorkingDirectory(), platform.InstalledDataDirectory()));
  platform.MakeBanner();
  View* view = platform.OpenMainWindow();
  if (view == nullptr) {
    std::fputs("chengyu: the main window cannot be created.\n", stderr);
    return 1;
  }
  return RunEventLoop(*view);
}

}  // namespace dictionary
