// RunDictionary: start-up in its fixed order, then the event loop. The
// database path comes from the working directory, never from the program's
// own location.
#include "app/startup.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/event_loop.hpp"

namespace dictionary {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
constexpr std::string_view kSeparators = "\\/";
#else
constexpr char kSeparator = '/';
constexpr std::string_view kSeparators = "/";
#endif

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

int RunDictionary(Platform& platform) {
  DbSetMessageHandler([&platform](const DbMessage& message) { platform.ShowMessage(message); });
  platform.MakeInterfaceFont();
  DbOpen(DatabasePath(platform.WorkingDirectory()), "");
  platform.MakeBanner();
  View* view = platform.OpenMainWindow();
  if (view == nullptr) {
    std::fputs("chengyu: the main window cannot be created.\n", stderr);
    return 1;
  }
  return RunEventLoop(*view);
}

}  // namespace dictionary
