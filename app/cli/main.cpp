// SPDX-License-Identifier: Apache-2.0
// chengyu-cli: the dictionary from a terminal. A lookup runs the window's
// own search; the favourites and the history are the window's own lists.
// Exit status as grep's: 0 found, 1 nothing found, 2 an error.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/companion_commands.hpp"
#include "config/version.hpp"
#include "tools/standard_output.hpp"
#include "tools/text_conversion.hpp"
#include "tools/user_error.hpp"
#ifdef _WIN32
#include "tools/windows_console.hpp"
#endif

namespace {

using namespace dictionary;

constexpr const char* kDescription =
    "Look up Chinese idioms as the dictionary's window does, and keep the favourites (the window's 生词本) and "
    "the history. Text with Chinese characters is searched by meaning, any other by pinyin initials (hstz) or "
    "full pinyin (huashe). Exit status: 0 when found, 1 when nothing is found, 2 on an error.";

int Run(CLI::App& app, int argc, char** argv) {
  std::string dataFile;
  app.add_option("--data", dataFile, "The dictionary's database file (default: data.vrn, found as the window finds it)");
  app.fallthrough();
  app.require_subcommand(1);

  CLI::App* lookup = app.add_subcommand("lookup", "Print the entries of the idioms that TEXT finds");
  std::string text;
  lookup->add_option("TEXT", text, "Pinyin initials, full pinyin, or Chinese text")->required();
  bool byInitials = false;
  bool byMeaning = false;
  bool brief = false;
  bool json = false;
  lookup->add_flag("--initials", byInitials, "Search by pinyin initials (and full pinyin)")
      ->excludes(lookup->add_flag("--meaning", byMeaning, "Search the idioms and their explanations"));
  lookup->add_flag("--brief", brief, "One line per idiom: idiom, pinyin, explanation, tab-separated")
      ->excludes(lookup->add_flag("--json", json, "A JSON array of objects: idiom, pinyin, explanation, source, example"));

  CLI::App* favourites = app.add_subcommand("favourites", "List the favourites (生词本), or change them");
  favourites->require_subcommand(0, 1);
  std::string idiom;
  std::string ankiFile;
  CLI::App* add = favourites->add_subcommand("add", "Add IDIOM to the favourites");
  add->add_option("IDIOM", idiom, "The idiom, in Chinese characters")->required();
  CLI::App* remove = favourites->add_subcommand("remove", "Take IDIOM off the favourites");
  remove->add_option("IDIOM", idiom, "The idiom, in Chinese characters")->required();
  CLI::App* anki = favourites->add_subcommand("anki", "Write the favourites to FILE for Anki's File > Import");
  anki->add_option("FILE", ankiFile, "The text file to write, or - for the standard output")->required();

  CLI::App* history = app.add_subcommand("history", "List the idioms looked at in the window, the latest first");
  bool clear = false;
  history->add_flag("--clear", clear, "Empty the history");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << "chengyu-cli: " << error.what() << " (see chengyu-cli --help)." << std::endl;
    return 2;
  }
  if (lookup->parsed()) {
    OpenDictionaryFile(dataFile);
    const LookupMode mode = byInitials ? LookupMode::kInitials : byMeaning ? LookupMode::kMeaning : LookupMode::kChosenByText;
    const LookupFormat format = brief ? LookupFormat::kBrief : json ? LookupFormat::kJson : LookupFormat::kEntries;
    return Lookup(text, mode, format);
  }
  if (history->parsed()) {
    if (!clear) OpenDictionaryFile(dataFile);
    return History(clear);
  }
  OpenDictionaryFile(dataFile);
  if (add->parsed()) return AddFavourite(idiom);
  if (remove->parsed()) return RemoveFavourite(idiom);
  if (anki->parsed()) return ExportFavourites(ankiFile);
  return ListFavourites();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  const tools::WindowsConsole console(argc, argv);
#endif
  tools::KeepOutputErrors();
  CLI::App app{kDescription, "chengyu-cli"};
  app.set_version_flag("--version", "chengyu-cli " CHENGYU_VERSION "\nThe Chengyu idiom dictionary from a terminal\n" CHENGYU_SITE_URL,
                       "Show the version and the site, and exit");
  int status = 0;
  try {
    status = Run(app, argc, argv);
    tools::FinishOutput();
  } catch (const tools::UserError& error) {
    std::cout.flush();
    std::cerr << "chengyu-cli: " << error.what() << std::endl;
    return 2;
  }
  return status;
}
