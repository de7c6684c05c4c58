// SPDX-License-Identifier: Apache-2.0
// chengyu: the dictionary of Chinese idioms. It opens data.vrn from the
// working directory, else the installed one found from the program's own
// folder, and shows the dictionary's window.
#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/startup.hpp"
#include "config/install_paths.hpp"
#include "gbk_text.hpp"
#include "qt_platform.hpp"
#include "qt_translation.hpp"
#include "window_opening.hpp"

namespace {

// Starts the program: it answers --help, or else sets up the QApplication, icon and translation
// and hands the platform and the search text to RunDictionary, whose result becomes the exit code.
// The QApplication comes first because the later steps rely on it.
constexpr const char* kUsage =
    "Usage: chengyu [TEXT]\n"
    "Shows the dictionary of Chinese idioms on the file data.vrn in the current\n"
    "working directory, or, when there is none there, in the folder\n"
    CHENGYU_DATA_DIR_FROM_PROGRAM " relative to the folder that holds chengyu itself.\n"
    "With TEXT, starts with TEXT in the search box, searched.\n"
    "Ctrl+D adds the idiom shown to the favourites (or takes it out), Ctrl+B opens\n"
    "the favourites and the history; they are kept in $XDG_DATA_HOME/chengyu\n"
    "(by default ~/.local/share/chengyu). Ctrl+J lists the idioms that begin with\n"
    "the last character of the idiom shown (成语接龙). In 词义查找, ? stands for one\n"
    "character, * for any run and a capital letter for a character: A来B去.\n"
    "chengyu-cli looks idioms up from a terminal.\n"
    "It takes no options of its own; Qt's (-platform and the like) are accepted.\n";

QIcon ApplicationIcon() {
  QIcon icon;
  for (const char* size : {"16", "32", "48"}) icon.addFile(QStringLiteral(":/chengyu/icon-%1.png").arg(QLatin1String(size)));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // Checked before the QApplication is made, so the help can be printed without a display.
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  std::unique_ptr<QApplication> application;
  {
    // The block ends opening's life as soon as the QApplication is constructed, while application,
    // declared outside, lives on.
    dictionary::WindowOpening opening;
    application = std::make_unique<QApplication>(argc, argv);
  }
  QGuiApplication::setDesktopFileName(QStringLiteral("chengyu"));
  QApplication::setWindowIcon(ApplicationIcon());
  dictionary::InstallQtTranslation();
  // Declared after application and so destroyed before it.
  dictionary::QtPlatform platform;
  // What Qt left of the arguments: the text to search for first.
  const QStringList arguments = QCoreApplication::arguments();
  // Element 0 is the program's name. The remaining words are joined by single spaces, so the
  // arguments a and b search for "a b"; with none the text is empty.
  const std::string searchText = arguments.size() > 1 ? dictionary::ToGbk(arguments.mid(1).join(QLatin1Char(' '))) : "";
  return dictionary::RunDictionary(platform, searchText);
}
