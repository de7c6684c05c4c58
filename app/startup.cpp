// SPDX-License-Identifier: Apache-2.0
// RunDictionary: start-up in its fixed order, then the event loop. The
// database is data.vrn in the working directory, or, when there is none
// there, the one in the platform's data folder (the installed one, or on
// Windows the one beside the program).
#include "app/startup.hpp"

#include <cerrno>
#include <cstdio>

#include "app/companion.hpp"
#include "app/event_loop.hpp"
#include "app/search.hpp"
#include "paths/folders.hpp"
#include "recorddb/cause_words.hpp"
#include "recorddb/env.hpp"
#include "userstore/user_folder.hpp"

namespace dictionary {

namespace {

#ifdef _WIN32
// Settles which database file to open, opens it with engine messages going to the platform, then
// makes the window and runs the event loop. RunDictionary reads the two folders once and hands
// both to ChooseDatabase, which picks one path, and to DatabaseFolders, whose list serves the note
// about a missing file. The result of OpenDictionary is not looked at, so the window opens without
// a database too. The message handler left in place refers to the platform, which must outlive
// later engine messages.
constexpr char kSeparator = '\\';
// Either character ends a folder name on Windows, so "C:/idioms/" gets no second separator.
constexpr std::string_view kSeparators = "\\/";
#else
constexpr char kSeparator = '/';
constexpr std::string_view kSeparators = "/";
#endif

// 无法读取数据库文件:
constexpr const char* kCannotRead = "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE:";
// 已查找的文件夹:
constexpr const char* kLookedIn = "\xD2\xD1\xB2\xE9\xD5\xD2\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0:";
// 用此命令生成: recorddb import-idioms 成语文件
constexpr const char* kMakeItWith =
    "\xD3\xC3\xB4\xCB\xC3\xFC\xC1\xEE\xC9\xFA\xB3\xC9: recorddb import-idioms \xB3\xC9\xD3\xEF\xCE\xC4\xBC\xFE ";

// Whether anything is at path, a name spelt as the engine spells file names:
// what cannot be looked at counts, as the engine's open counts it.
bool Exists(const std::string& path) {
  int error = 0;
  return recorddb::Env::Default().KindOf(path, error) != recorddb::fs::PathKind::kMissing;
}

}  // namespace

std::string Platform::InstalledDataDirectory() { return paths::InstalledDataFolder(); }

std::string DatabasePath(std::string_view directory) {
  std::string path(directory);
  // back() needs a non-empty string, hence the order of the two tests. "/opt/a" becomes
  // "/opt/a/data.vrn", while "/" gives "/data.vrn".
  if (path.empty() || kSeparators.find(path.back()) == std::string_view::npos) path += kSeparator;
  return path + "data.vrn";
}

std::string ChooseDatabase(std::string_view workingDirectory, std::string_view dataDirectory) {
  const std::string working = DatabasePath(workingDirectory);
  if (Exists(working) || dataDirectory.empty()) return working;
  const std::string installed = DatabasePath(dataDirectory);
  // With a file in neither folder the working folder's path is returned, and the failed open is
  // reported for that one.
  return Exists(installed) ? installed : working;
}

std::vector<std::string> DatabaseFolders(const std::string& workingDirectory, const std::string& dataDirectory) {
  std::vector<std::string> folders = {workingDirectory};
  // The data folder goes last, because OpenDictionary names the last folder as the place to make
  // the file.
  if (!dataDirectory.empty() && dataDirectory != workingDirectory) folders.push_back(dataDirectory);
  return folders;
}

int32_t OpenDictionary(Platform& platform, const std::string& fileName, const std::vector<std::string>& lookedIn) {
  const auto show = [&platform](const DbMessage& message) { platform.ShowMessage(message); };
  std::string missingNote = kLookedIn;
  if (!Exists(fileName) && !lookedIn.empty()) {
    for (size_t i = 0; i < lookedIn.size(); ++i) missingNote += (i == 0 ? " " : "; ") + platform.FileNameText(lookedIn[i]);
    missingNote += std::string("\r\n") + kMakeItWith + platform.FileNameText(DatabasePath(lookedIn.back()));
    // Adds the note to each message shown during this open. The handler holds missingNote, a
    // local, by reference, so it must be replaced before the function returns.
    DbSetMessageHandler([&platform, &missingNote](const DbMessage& message) {
      platform.ShowMessage(DbMessage{message.title, message.text + "\r\n" + missingNote, message.errorIcon});
    });
  } else {
    DbSetMessageHandler(show);
  }
  const int32_t opened = DbOpen(fileName, "");
  const int32_t cause = DbLastError();
  DbSetMessageHandler(show);
  // For these three causes the box below is left out, so that the user is not told twice.
  const bool engineSpoke = cause == ENOENT || cause == kDbWrongPassword || cause == kDbNotADatabase;
  if (opened == 0 && !engineSpoke) {
    platform.ShowMessage(DbMessage{kDbErrorTitle,
                                   std::string(kCannotRead) + "\r\n" + platform.FileNameText(fileName) + "\r\n" +
                                       recorddb::CauseInChinese(cause),
                                   false});
  }
  return opened;
}

int RunDictionary(Platform& platform, std::string_view searchText) {
  platform.MakeInterfaceFont();
  const std::string working = paths::WorkingFolder();
  const std::string data = platform.InstalledDataDirectory();
  OpenDictionary(platform, ChooseDatabase(working, data), DatabaseFolders(working, data));
  platform.MakeBanner();
  View* view = platform.OpenMainWindow();
  if (view == nullptr) {
    std::fputs("chengyu: the main window cannot be created.\n", stderr);
    return 1;
  }
  int folderError = 0;
  const std::string folder = userstore::UserDataFolder(folderError);
  CompanionView* window = platform.CompanionWindow();
  // The pointer is captured by value and may be null, so it is tested when the lists are done.
  Companion companion(folder, folderError, [window] {
    if (window != nullptr) window->PostListsDone();
  });
  // RunSearch goes by the mode and the box's text, so both are set first. "abc" holds no Chinese
  // and sets the mode with true.
  if (!searchText.empty() && window != nullptr) {
    window->SetSearchMode(!HoldsChinese(searchText));
    view->SetSearchText(searchText);
    RunSearch(*view);
  }
  return RunEventLoop(*view, &companion, window);
}

}  // namespace dictionary
