// SPDX-License-Identifier: Apache-2.0
// chengyu-cli: the dictionary from a terminal. A lookup runs the window's
// own search; the favourites and the history are the window's own lists.
// Exit status as grep's: 0 found, 1 nothing found, 2 an error.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "companion_commands.hpp"
#include "config/version.hpp"
#include "console/console_main.hpp"
#include "console/user_error.hpp"

namespace {

using namespace dictionary;

// Handed to CLI::App as the program's description and so shown by --help. It states the exit
// statuses that Run and main produce, so a change to those must be made here too.
constexpr const char* kDescription =
    "Look up Chinese idioms as the dictionary's window does, and keep the favourites (the window's 生词本) and "
    "the history. Text with Chinese characters is searched by meaning, any other by pinyin initials (hstz), "
    "full pinyin (huashe) or pinyin with tones (hua4 she2, huà shé); --english searches the English senses; a pattern (?心?意, 一*, A来B去) or a structure (ABAC) finds idioms by their shape. "
    "Exit status: 0 when found, 1 when nothing is found, 2 on an error.";

// Returns the sentence for the first word of the command line that stands
// where a command is due and names none (chengyu-cli bogus), "" when there
// is no such word. Options, and the value of --data, are passed over.
std::string UnknownCommand(CLI::App& app, int argc, char** argv) {
  // Walks argv as typed, going down one level for each command it recognises. The commands must
  // already have been added to app.
  CLI::App* command = &app;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Skips the value, which would otherwise be taken for a command; the option itself is passed
    // over by the next line. Written as --data=FILE it is a single word, and nothing more is
    // skipped.
    if (word == "--data") ++i;
    if (word.starts_with("-")) continue;
    // With a filter, get_subcommands returns the commands defined; without one it would return
    // only those already parsed, and nothing is parsed yet.
    const std::vector<CLI::App*> commands = command->get_subcommands([](const CLI::App*) { return true; });
    // A command with none below it takes arguments, so the rest of the line is not checked: in
    // "lookup bogus" the word is the TEXT.
    if (commands.empty()) return "";
    const auto named = std::find_if(commands.begin(), commands.end(),
                                    [&word](const CLI::App* sub) { return sub->get_name() == word; });
    if (named != commands.end()) {
      command = *named;
      continue;
    }
    // For "favourites bogus" the sentence becomes "bogus is no command of favourites; its commands
    // are add, remove, anki (see chengyu-cli favourites --help)."
    std::string names;
    for (const CLI::App* sub : commands) names += (names.empty() ? "" : ", ") + sub->get_name();
    const bool top = command == &app;
    const std::string path = top ? "chengyu-cli" : "chengyu-cli " + command->get_name();
    return word + " is no command" + (top ? "" : " of " + command->get_name()) + "; " + (top ? "the" : "its") +
           " commands are " + names + " (see " + path + " --help).";
  }
  return "";
}

// Returns the help of every command below command: its command line, what
// it does, and each of its arguments and options, so that --help (and the
// manual page made from it) tells every option of every command.
std::string CommandsHelp(const CLI::App& command, const std::string& line) {
  // Goes depth first, each command being followed by its own subcommands. line is the command line
  // so far and grows with each level, so add is headed "chengyu-cli favourites add IDIOM:".
  std::string help;
  for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; })) {
    const std::string subLine = line + " " + sub->get_name();
    std::string arguments;
    std::string items;
    for (const CLI::Option* option : sub->get_options()) {
      // Every command has this option, so listing it each time would only repeat it.
      if (option->get_name() == "--help") continue;
      std::string name = option->get_name(option->get_positional(), true);
      if (option->get_positional()) arguments += " " + name;
      // Pads the name to 28 characters, or to two more than its length if that is longer:
      // --initials (10) is filled to 28, a name of 30 to 32. The description thus never touches
      // the name.
      name.resize(std::max<size_t>(name.size() + 2, 28), ' ');
      items += "  " + name + option->get_description() + "\n";
    }
    // Only a command with subcommands shows [COMMAND], as favourites does.
    const bool branches = !sub->get_subcommands([](const CLI::App*) { return true; }).empty();
    help += "\n" + subLine + (branches ? " [COMMAND]" : "") + arguments + ":\n  " + sub->get_description() + "\n\n" + items +
            CommandsHelp(*sub, subLine);
  }
  return help;
}

// Declares the commands, checks and parses the line, then runs the one command given. Returns 0 or
// 1 from that command; errors leave as exceptions.
int Run(int argc, char** argv) {
  CLI::App app{kDescription, "chengyu-cli"};
  app.set_version_flag(
      "--version", "chengyu-cli " CHENGYU_VERSION "\nThe Chengyu idiom dictionary from a terminal\n" CHENGYU_SITE_URL,
      "Show the version and the site, and exit");
  // The parser keeps references to this and the other option variables and fills them while
  // parsing, so they must live until then and hold their defaults before it.
  std::string dataFile;
  app.add_option("--data", dataFile, "The dictionary's database file (default: data.vrn, found as the window finds it)");
  // Lets --data stand after the command as well, as in "lookup hstz --data FILE". Subcommands copy
  // this setting when they are added, so it must be set before the first one.
  app.fallthrough();
  // Exactly one command is required; the dispatch at the end relies on it.
  app.require_subcommand(1);

  CLI::App* lookup = app.add_subcommand("lookup", "Print the entries of the idioms that TEXT finds");
  std::string text;
  lookup->add_option("TEXT", text,
                     "Pinyin initials, full pinyin, pinyin with tones, Chinese text, English words, or a pattern "
                     "(?心?意, 一*, ABAC); - reads one text a line from standard input")
      ->required();
  bool byInitials = false;
  bool byMeaning = false;
  bool byEnglish = false;
  bool brief = false;
  bool json = false;
  CLI::Option* initialsFlag = lookup->add_flag("--initials", byInitials, "Search by pinyin initials (and full pinyin)");
  CLI::Option* meaningFlag =
      lookup->add_flag("--meaning", byMeaning, "Search the idioms and their explanations (and their English)");
  CLI::Option* englishFlag = lookup->add_flag("--english", byEnglish, "Search the English senses alone: every word whole");
  // Makes the three flags exclude one another in pairs, so at most one is true when the mode is
  // chosen below. A new mode flag must be excluded against each of them.
  initialsFlag->excludes(meaningFlag)->excludes(englishFlag);
  meaningFlag->excludes(englishFlag);
  // The --json flag is created inside the call to excludes, so the two formats cannot be given
  // together.
  lookup->add_flag("--brief", brief, "One line per idiom: idiom, pinyin, explanation, tab-separated")
      ->excludes(lookup->add_flag("--json", json,
                                  "A JSON array of objects: idiom, pinyin, explanation, source, example, english (an "
                                  "array of senses)"));

  CLI::App* chain = app.add_subcommand("chain", "Print the idioms that begin with the last character of IDIOM (成语接龙)");
  std::string chainIdiom;
  chain->add_option("IDIOM", chainIdiom, "The idiom to go on from, in Chinese characters")->required();
  bool bySound = false;
  bool chainBrief = false;
  bool chainJson = false;
  chain->add_flag("--sound", bySound,
                  "Then the idioms that begin with another character of the same syllable, tones aside (同音接龙)");
  chain->add_flag("--brief", chainBrief, "One line per idiom: idiom, pinyin, explanation, tab-separated")
      ->excludes(chain->add_flag("--json", chainJson,
                                 "A JSON array of objects: idiom, pinyin, explanation, source, example, english (an "
                                 "array of senses)"));

  CLI::App* favourites = app.add_subcommand("favourites", "List the favourites (生词本), or change them");
  // No subcommand is allowed here: favourites alone lists them.
  favourites->require_subcommand(0, 1);
  // Shared by add and remove, which is possible because at most one of them can be given.
  std::string idiom;
  std::string ankiFile;
  CLI::App* add = favourites->add_subcommand("add", "Add IDIOM to the favourites");
  add->add_option("IDIOM", idiom, "The idiom, in Chinese characters")->required();
  CLI::App* remove = favourites->add_subcommand("remove", "Take IDIOM off the favourites");
  remove->add_option("IDIOM", idiom, "The idiom, in Chinese characters")->required();
  CLI::App* anki = favourites->add_subcommand("anki", "Write the favourites to FILE for Anki's File > Import");
  anki->add_option("FILE", ankiFile, "The text file to write, or - for the standard output")->required();
  bool cloze = false;
  anki->add_flag("--cloze", cloze,
                 "Cloze cards (Anki's Cloze note type): the example with the idiom hidden, its pinyin as the hint; "
                 "without it, the idiom on the front and its entry on the back");

  CLI::App* history = app.add_subcommand("history", "List the idioms looked at in the window, the latest first");
  bool clear = false;
  history->add_flag("--clear", clear, "Empty the history");

  // The footer is a function, so the text is built when help is printed and covers commands added
  // at any time. It holds a reference to app and must not outlive it.
  app.footer([&app] { return CommandsHelp(app, "chengyu-cli"); });
  // Runs before the parser, so that a mistyped command gets this sentence and not the parser's own
  // error, and after all the commands are declared, since it searches them.
  if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) throw console::UserError(unknown);
  // A status returned here ends the run before any database is opened.
  if (const std::optional<int> done = console::ParseCommandLine(app, argc, argv)) return *done;
  if (lookup->parsed()) {
    OpenDictionaryFile(dataFile);
    const LookupMode mode = byInitials  ? LookupMode::kInitials
                            : byMeaning ? LookupMode::kMeaning
                            : byEnglish ? LookupMode::kEnglish
                                        : LookupMode::kChosenByText;
    const LookupFormat format = brief ? LookupFormat::kBrief : json ? LookupFormat::kJson : LookupFormat::kEntries;
    return Lookup(text, mode, format);
  }
  if (chain->parsed()) {
    OpenDictionaryFile(dataFile);
    return Chain(chainIdiom, bySound,
                 chainBrief ? LookupFormat::kBrief : chainJson ? LookupFormat::kJson : LookupFormat::kEntries);
  }
  if (history->parsed()) {
    // Emptying the history needs no dictionary, so it works even where no database can be found;
    // listing it needs the pinyin.
    if (!clear) OpenDictionaryFile(dataFile);
    return History(clear);
  }
  // The other three commands have returned by now and exactly one was required, so this is
  // favourites. With none of its subcommands given, the list is printed.
  OpenDictionaryFile(dataFile);
  if (add->parsed()) return AddFavourite(idiom);
  if (remove->parsed()) return RemoveFavourite(idiom);
  if (anki->parsed()) return ExportFavourites(ankiFile, cloze ? AnkiCard::kCloze : AnkiCard::kBasic);
  return ListFavourites();
}

}  // namespace

// A user's error ends with status 2: 1 says that nothing was found.
int main(int argc, char** argv) {
  return console::RunConsoleProgram({.name = "chengyu-cli", .errorStatus = 2}, argc, argv, Run);
}
