// SPDX-License-Identifier: Apache-2.0
// chengyu-cli run as a user runs it, on the tiny dictionary saved to a file,
// with its lists in a folder of the test's: each step a command line with
// the exit status, the output and the message it must give. The steps run
// in order, as the favourites carry over from one to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dictionary_data.hpp"
#include "temp_files.hpp"

namespace {

// Drives the built chengyu-cli through the shell and compares its exit status, standard output and
// standard error with the expected text. SetUp saves a small dictionary as data.vrn in the test's
// own folder; Run then quotes a command line, sends the three streams through files in that folder
// and gathers the results in an Outcome. The user's lists live under the same folder, so
// favourites carry over between the runs of one test but not between tests. Tests that need
// another width, limit or list folder build their own command line.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Single quotes keep the shell from expanding anything, which patterns such as *心? need. A quote
// inside text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class ChengyuCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_testing::BuildDictionary(dir.File("data.vrn"));
    // The program under test is another process and sees only what is on the disk, so the
    // dictionary must be saved before the first Run.
    ASSERT_EQ(DbSave(), 1);
  }

  // Runs chengyu-cli (program, by default the built one) with args in folder
  // (default: the one with data.vrn), input on its standard input.
  Outcome Run(const std::vector<std::string>& args, const std::string& folder = "", const std::string& input = "",
              const std::string& program = CHENGYU_CLI_PATH) {
    // Written anew for each run, empty by default, so that a command reading standard input meets
    // the end of the file instead of a terminal or the input of an earlier run.
    testing_support::WriteFile(dir.File("in.txt"), input);
    // The cd lets the program find data.vrn and puts relative names such as cards.txt in folder.
    // COLUMNS is fixed because the expected entries depend on the width at which text wraps.
    std::string command = "cd " + Quoted(folder.empty() ? dir.File("") : folder) + " && XDG_DATA_HOME=" +
                          Quoted(dir.File("lists")) + " COLUMNS=60 " + Quoted(program);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    // The stream files stay in the test's folder even when the program runs in another one.
    command += " <" + Quoted(dir.File("in.txt")) + " >" + Quoted(dir.File("out.txt")) + " 2>" + Quoted(dir.File("err.txt"));
    const int status = std::system(command.c_str());
    // No step expects -1, so a shell that did not exit normally cannot pass for an expected
    // status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::ReadFile(dir.File("out.txt")),
            testing_support::ReadFile(dir.File("err.txt"))};
  }

  testing_support::TempDir dir;
};

// The entry of record as the entry pane shows it, in UTF-8 with LF.
std::string Entry(int32_t record) {
  // Records count from 1 and the array from 0: Entry(3) reads kIdioms[2].
  const dictionary_testing::Idiom& idiom = dictionary_testing::kIdioms[record - 1];
  std::string example = idiom.example;
  // The data holds CR LF where the pane shows LF. Each turn removes one CR, so the loop ends.
  for (size_t at; (at = example.find("\r\n")) != std::string::npos;) example.replace(at, 2, "\n");
  // An empty field keeps its heading, as the source of record 2 does.
  return std::string("『成语』:\n") + idiom.idiom + "\n\n『拼音』:\n" + idiom.pinyin + "\n\n『解释』:\n" +
         idiom.explanation + "\n\n『出自』:\n" + idiom.source + "\n\n『范例』:\n" + example + "\n";
}

// The steps on favourites depend on their order. 心安理得 is added, then 爱不释手, then 心安理得 again, and
// the list shows it once, still in first place. Removing it succeeds once and gives status 1 the
// second time, which leaves 爱不释手 alone for the later listing.
TEST_F(ChengyuCliTest, CommandsGiveTheirOutputStatusAndMessages) {
  const std::string noSuchData = "chengyu-cli: There is no database file missing.vrn.\n";
  const struct {
    std::vector<std::string> args;
    // 0 is success, 1 means that nothing was found, and 2 a wrong command line or a failure. For
    // lookup with "-" one hit among the lines is enough for 0: xald, zzzz and ABD give 0 along
    // with the message for zzzz, while zzzz alone, or no line at all, gives 1.
    int status;
    std::string out;
    // A start suffices where the rest is not fixed here, such as the reason after "Cannot write
    // no-such-folder/cards.txt: ". An empty string means that no message may appear.
    std::string err;    // the start of stderr
    // The default lets a row leave the input out.
    std::string input = "";  // standard input
  } kSteps[] = {
      {{"lookup", "xald"}, 0, Entry(3), ""},
      {{"lookup", "ABD"}, 0, Entry(4), ""},
      {{"lookup", "--brief", "ab"}, 0,
       "爱不释手\tài bù shì shǒu\t喜爱得舍不得放下\n安步当车\tān bù dàng chē\t以从容的步行代替坐车\n"
       "按部就班\tàn bù jiù bān\t骑马 鞍、按照次序\n", ""},
      {{"lookup", "--meaning", "--brief", "a"}, 1, "", "chengyu-cli: No idiom matches a by its meaning.\n"},
      {{"lookup", "--brief", "心"}, 0,  // idiom hits, then explanation hits, each record once
       "哀莫大于心死\tāi mò dà yú xīn sǐ\t指最可悲哀的事\n心安理得\txīn ān lǐ dé\t自以为做得合理，心里很坦然\n", ""},
      {{"lookup", "zzzz"}, 1, "", "chengyu-cli: No idiom matches zzzz by its initials.\n"},
      // One text a line from standard input; blank lines are passed over.
      {{"lookup", "-"}, 0, Entry(3) + "\n" + Entry(4), "chengyu-cli: No idiom matches zzzz by its initials.\n",
       "xald\n\n  \nzzzz\r\nABD"},
      {{"lookup", "--brief", "-"}, 0, "爱不释手\tài bù shì shǒu\t喜爱得舍不得放下\n\n心安理得\txīn ān lǐ dé\t自以为做得合理，心里很坦然\n",
       "", "absx\nxald\n"},
      {{"lookup", "-"}, 1, "", "chengyu-cli: No idiom matches zzzz by its initials.\n", "zzzz\n"},
      {{"lookup", "-"}, 1, "", "", ""},
      {{"bogus"}, 2, "", "chengyu-cli: bogus is no command; the commands are lookup, chain, favourites, history (see chengyu-cli --help).\n"},
      {{"--data", "x.vrn", "bogus", "ab"}, 2, "", "chengyu-cli: bogus is no command; the commands are lookup, chain, favourites"},
      {{"favourites", "bogus"}, 2, "",
       "chengyu-cli: bogus is no command of favourites; its commands are add, remove, anki (see chengyu-cli favourites --help).\n"},
      // Patterns, after the specified hits (none here), shortest first; a
      // pattern of ASCII alone is the meaning search's too.
      {{"lookup", "--brief", "*心?"}, 0, "哀莫大于心死\tāi mò dà yú xīn sǐ\t指最可悲哀的事\n", ""},
      {{"lookup", "--brief", "心*"}, 0, "心安理得\txīn ān lǐ dé\t自以为做得合理，心里很坦然\n", ""},
      {{"lookup", "--brief", "A?A?"}, 1, "", "chengyu-cli: No idiom matches A?A? by its meaning.\n"},
      {{"lookup", "--brief", "??"}, 1, "", "chengyu-cli: No idiom matches ?? by its meaning.\n"},
      {{"lookup", "*A*B*"}, 1, "",
       "chengyu-cli: No idiom matches *A*B* by its meaning: capital letters may stand between two stars in one place "
       "only (see docs/patterns.md).\n"},
      {{"lookup", std::string(40, '?')}, 1, "",
       "chengyu-cli: No idiom matches " + std::string(40, '?') +
           " by its meaning: the pattern asks for more characters than any idiom has.\n"},
      {{"chain", "爱不释手"}, 1, "", "chengyu-cli: No idiom begins with 手.\n"},
      {{"chain", "ABC"}, 2, "", "chengyu-cli: ABC holds no Chinese character to go on from.\n"},
      {{"chain", "--sound", "一去不返"}, 1, "",
       "chengyu-cli: 一去不返 is no idiom of the dictionary, so the sound of 返 in it is unknown.\n"},
      {{"chain", "--brief", "--json", "爱不释手"}, 2, "", "chengyu-cli: --brief excludes --json"},
      {{"chain"}, 2, "", "chengyu-cli: IDIOM is required"},
      {{"lookup", "--data", "missing.vrn", "ab"}, 2, "", noSuchData},
      {{"lookup", "--initials", "--meaning", "ab"}, 2, "", "chengyu-cli: --initials excludes --meaning"},
      {{"lookup", "--brief", "--json", "ab"}, 2, "", "chengyu-cli: --brief excludes --json"},
      {{}, 2, "", "chengyu-cli: A subcommand is required"},
      {{"history"}, 0, "", ""},
      {{"favourites"}, 0, "", ""},
      {{"favourites", "add", "一去不返"}, 1, "", "chengyu-cli: 一去不返 is no idiom of the dictionary.\n"},
      {{"favourites", "add", "心安理得"}, 0, "", ""},
      {{"favourites", "add", "爱不释手"}, 0, "", ""},
      {{"favourites", "add", "心安理得"}, 0, "", ""},
      {{"favourites"}, 0, "心安理得\txīn ān lǐ dé\n爱不释手\tài bù shì shǒu\n", ""},
      {{"favourites", "remove", "心安理得"}, 0, "", ""},
      {{"favourites", "remove", "心安理得"}, 1, "", "chengyu-cli: 心安理得 is not in the favourites.\n"},
      {{"favourites", "anki", "no-such-folder/cards.txt"}, 2, "", "chengyu-cli: Cannot write no-such-folder/cards.txt: "},
      {{"favourites", "anki", "--cloze", "no-such-folder/cards.txt"}, 2, "", "chengyu-cli: Cannot write no-such-folder/cards.txt: "},
      {{"favourites", "--data", "missing.vrn"}, 2, "", noSuchData},
      {{"favourites"}, 0, "爱不释手\tài bù shì shǒu\n", ""},
      {{"history", "--clear"}, 0, "", ""},
  };
  for (const auto& step : kSteps) {
    std::string line;
    // The joined arguments serve only to name the step in a failure message.
    for (const std::string& arg : step.args) line += arg + " ";
    const Outcome outcome = Run(step.args, "", step.input);
    EXPECT_EQ(outcome.status, step.status) << line << outcome.err;
    EXPECT_EQ(outcome.out, step.out) << line;
    EXPECT_EQ(outcome.err.substr(0, step.err.size()), step.err) << line;
    // Needed beside the comparison above, since an empty expected text is the start of every
    // message and would let an unexpected one through.
    EXPECT_EQ(outcome.err.empty(), step.err.empty()) << line << outcome.err;
    // The first line break must also be the last character, so a message is exactly one line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.empty() ? std::string::npos : outcome.err.size() - 1)
        << "one line: " << outcome.err;
  }
}

// 足智多谋 follows 画蛇添足 by its character, 卒章显志 by its sound, zu;
// 走马观花 (zou) by neither, and 画蛇添足 follows 走马观花 by sound alone.
TEST_F(ChengyuCliTest, ChainListsTheNextIdiomsAndWithSoundTheHomophonesAfter) {
  // The explanation is not filled in below, so each brief line expected in this test ends with a
  // tab and nothing after it.
  DbCreate(dir.File("chain.vrn"), "id,idiom,pinyin,explanation,source,example,toneless,initials,english", "");
  const char* const kRows[][4] = {
      {"画蛇添足", "huà shé tiān zú", "hua she tian zu", "hstz"},
      {"卒章显志", "zú zhāng xiǎn zhì", "zu zhang xian zhi", "zzxz"},
      {"走马观花", "zǒu mǎ guān huā", "zou ma guan hua", "zmgh"},
      {"足智多谋", "zú zhì duō móu", "zu zhi duo mou", "zzdm"},
  };
  // The source text is UTF-8 and goes through Gbk before it is stored; the toneless pinyin and the
  // initials are plain ASCII and need no conversion.
  for (const auto& row : kRows) {
    // DbSetField takes no record number, so each row must be appended before its fields are set.
    DbAppendRecord();
    DbSetField(idiom_fields::kIdiom, dictionary_testing::Gbk(row[0]));
    DbSetField(idiom_fields::kPinyin, dictionary_testing::Gbk(row[1]));
    DbSetField(idiom_fields::kTonelessPinyin, row[2]);
    DbSetField(idiom_fields::kInitials, row[3]);
  }
  ASSERT_EQ(DbSave(), 1);
  Outcome outcome = Run({"chain", "--data", "chain.vrn", "--brief", "画蛇添足"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "足智多谋\tzú zhì duō móu\t\n");
  outcome = Run({"chain", "--data", "chain.vrn", "--brief", "--sound", "画蛇添足"});
  // The match by character comes first although 卒章显志 was stored before 足智多谋: homophones follow the
  // character's own hits, whatever the order of the records.
  EXPECT_EQ(outcome.out, "足智多谋\tzú zhì duō móu\t\n卒章显志\tzú zhāng xiǎn zhì\t\n");
  outcome = Run({"chain", "--data", "chain.vrn", "--json", "--sound", "画蛇添足"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json hits = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(hits.size(), 2u);
  // Index 1 is the homophone, so the JSON keeps the order of the brief list.
  EXPECT_EQ(hits[1]["idiom"], "卒章显志");
  EXPECT_EQ(hits[1]["pinyin"], "zú zhāng xiǎn zhì");
  // 花 begins nothing, but 画 sounds like it.
  outcome = Run({"chain", "--data", "chain.vrn", "--brief", "走马观花"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "chengyu-cli: No idiom begins with 花.\n");
  outcome = Run({"chain", "--data", "chain.vrn", "--brief", "--sound", "走马观花"});
  // 花 is huā and 画 is huà, so the comparison by sound disregards the tone.
  EXPECT_EQ(outcome.out, "画蛇添足\thuà shé tiān zú\t\n");
  outcome = Run({"chain", "--data", "chain.vrn", "--sound", "足智多谋"});
  EXPECT_EQ(outcome.status, 1);
  // With --sound the message names both ways that were tried, unlike the one above for 花.
  EXPECT_EQ(outcome.err, "chengyu-cli: No idiom begins with 谋 or with a character that sounds like it.\n");
}

// A copy of the program in a tree of its own, which has no share/chengyu.
TEST_F(ChengyuCliTest, WithoutDataItNamesTheFoldersLookedInAndTheCommandThatMakesIt) {
  // One folder is the current folder of the run and the other holds the copied program; neither
  // has a data.vrn, so both places searched come up empty.
  testing_support::TempDir elsewhere;
  testing_support::TempDir tree;
  std::filesystem::create_directory(tree.path() / "bin");
  std::filesystem::copy_file(CHENGYU_CLI_PATH, tree.path() / "bin" / "chengyu-cli");
  // The installed data is sought relative to the program: from bin/chengyu-cli in the tree to
  // share/chengyu beside bin.
  const std::string installed = (tree.path() / "share" / "chengyu").string();
  const Outcome outcome =
      Run({"lookup", "ab"}, elsewhere.File(""), "", (tree.path() / "bin" / "chengyu-cli").string());
  EXPECT_EQ(outcome.status, 2);
  // The whole message is compared: the current folder is named before the installed one, and the
  // suggested command writes to the installed one.
  EXPECT_EQ(outcome.err, "chengyu-cli: There is no data.vrn in " + elsewhere.path().string() + " and " + installed +
                             "; give the database with --data FILE, or make it with: recorddb import-idioms IDIOMS_FILE " +
                             installed + "/data.vrn\n");
}

// The build is laid out as an install: bin/chengyu-cli finds the data.vrn
// that the build made in share/chengyu from any folder.
TEST_F(ChengyuCliTest, FromAnyFolderTheBuiltProgramFindsTheBuildsData) {
  // This folder is empty, so a hit can only come from the data of the build.
  testing_support::TempDir elsewhere;
  const Outcome outcome = Run({"lookup", "--brief", "hstz"}, elsewhere.File(""));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // rfind with position 0 matches only at the very start, which makes it a test for a prefix. What
  // follows the idiom is left open because this is the build's dictionary, not the tiny one.
  EXPECT_EQ(outcome.out.rfind("画蛇添足\t", 0), 0u) << outcome.out;
}

TEST_F(ChengyuCliTest, JsonHoldsTheFiveFieldsOfEachHit) {
  const Outcome outcome = Run({"lookup", "--json", "absx"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json hits = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["idiom"], "爱不释手");
  EXPECT_EQ(hits[0]["pinyin"], "ài bù shì shǒu");
  EXPECT_EQ(hits[0]["explanation"], "喜爱得舍不得放下");
  // An empty field is present as "" and not left out.
  EXPECT_EQ(hits[0]["source"], "");
  // The JSON keeps the stored CR LF, which the printed entry turns into LF.
  EXPECT_EQ(hits[0]["example"], "第一行\r\n第二行");
}

TEST_F(ChengyuCliTest, EnglishInTheEntryTheJsonTheAnkiFileAndItsOwnSearch) {
  // Opens the saved file again to give one record an English text; the second DbSave makes it
  // visible to the program.
  ASSERT_EQ(DbOpen(dir.File("data.vrn"), ""), 1);
  DbSelectRecord(2);
  // The CR LF parts two meanings. They come out as two array items in the JSON, two lines in the
  // entry and a <br> in the Anki file.
  DbSetField(idiom_fields::kEnglish, "so fond of it that one cannot put it down\r\nto treasure");
  ASSERT_EQ(DbSave(), 1);

  const Outcome json = Run({"lookup", "--json", "absx"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json hits = nlohmann::json::parse(json.out);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["english"], nlohmann::json::array({"so fond of it that one cannot put it down", "to treasure"}));
  // An idiom without English gives an empty array, so a reader of the JSON finds the key in both
  // cases.
  EXPECT_EQ(nlohmann::json::parse(Run({"lookup", "--json", "amds"}).out)[0]["english"], nlohmann::json::array());

  // Entry has no English section: the program adds one after the example only where the record has
  // English, and the other tests rely on its absence.
  EXPECT_EQ(Run({"lookup", "absx"}).out, Entry(2) + "\n『英文』:\nso fond of it that one cannot put it down\nto treasure\n");
  // The capital T finds "to treasure", so case does not count.
  const Outcome english = Run({"lookup", "--english", "Treasure"});
  EXPECT_EQ(english.status, 0);
  EXPECT_EQ(english.out.rfind("『成语』:\n爱不释手\n", 0), 0u) << english.out;
  // absx finds the same idiom by its initials above; with --english only the English text is
  // searched.
  const Outcome none = Run({"lookup", "--english", "absx"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "chengyu-cli: No idiom matches absx in its English.\n");
  EXPECT_EQ(Run({"lookup", "--english", "--initials", "x"}).status, 2);

  ASSERT_EQ(Run({"favourites", "add", "爱不释手"}).status, 0);
  ASSERT_EQ(Run({"favourites", "anki", "cards.txt"}).status, 0);
  EXPECT_NE(testing_support::ReadFile(dir.File("cards.txt"))
                .find("<div><b>例句</b>：第一行<br>第二行</div>"
                      "<div><b>英文</b>：so fond of it that one cannot put it down<br>to treasure</div>\n"),
            std::string::npos);
}

TEST_F(ChengyuCliTest, PinyinWithTonesIsSearchedAsPinyin) {
  // The same syllables with tone digits, with tone marks and with digits but no spaces must all
  // lead to the one idiom.
  for (const char* text : {"ai4 bu4", "ài bù shì", "ai4bu4shi4"}) {
    const Outcome outcome = Run({"lookup", "--brief", text});
    EXPECT_EQ(outcome.status, 0) << text << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "爱不释手\tài bù shì shǒu\t喜爱得舍不得放下\n") << text;
  }
  // The tone counts once it is given: 爱 is ài, the fourth tone, so ai2 finds nothing.
  EXPECT_EQ(Run({"lookup", "--brief", "ai2 bu4"}).status, 1);
}

TEST_F(ChengyuCliTest, EntriesWrapToTheTerminalsWidthCountingChineseAsTwoColumns) {
  const Outcome outcome = Run({"lookup", "--meaning", "心"});
  ASSERT_EQ(outcome.status, 0);
  // Two entries, apart by a blank line; 60 columns hold the whole of each.
  EXPECT_EQ(outcome.out, Entry(1) + "\n" + Entry(3));
  // Run fixes COLUMNS at 60, so the narrow case needs a command line of its own.
  const std::string narrow = "cd " + Quoted(dir.File("")) + " && COLUMNS=10 " + Quoted(CHENGYU_CLI_PATH) +
                             " lookup xald >" + Quoted(dir.File("narrow.txt"));
  ASSERT_EQ(std::system(narrow.c_str()), 0);
  // Five characters of two columns each fill the 10 columns. The full-width comma counts as two as
  // well, so 合理，心里 is exactly one line.
  EXPECT_NE(testing_support::ReadFile(dir.File("narrow.txt"))
                .find("自以为做得\n合理，心里\n很坦然\n"),
            std::string::npos);
  // "xīn ān lǐ" takes 9 columns and " dé" would make 12, so the line breaks at the space. Counted
  // in UTF-8 bytes the first part would already be 12, which shows that accented letters count as
  // one column.
  EXPECT_NE(testing_support::ReadFile(dir.File("narrow.txt")).find("xīn ān lǐ\ndé\n"), std::string::npos);
}

TEST_F(ChengyuCliTest, HelpTellsEveryOptionOfEveryCommandUnderItsCommandLine) {
  const Outcome outcome = Run({"--help"});
  ASSERT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("生词本"), std::string::npos);
  const struct {
    const char* line;
    std::vector<std::string> options;
  } kCommands[] = {
      {"Usage: chengyu-cli [OPTIONS] SUBCOMMAND", {"--data", "--version", "-h,--help"}},
      {"chengyu-cli lookup TEXT:", {"TEXT", "--initials", "--meaning", "--brief", "--json"}},
      {"chengyu-cli favourites [COMMAND]:", {}},
      {"chengyu-cli favourites add IDIOM:", {"IDIOM"}},
      {"chengyu-cli favourites remove IDIOM:", {"IDIOM"}},
      {"chengyu-cli favourites anki FILE:", {"FILE", "--cloze"}},
      {"chengyu-cli history:", {"--clear"}},
  };
  for (const auto& command : kCommands) {
    // The line break is part of the search, so that only a complete heading line matches.
    const size_t at = outcome.out.find(std::string(command.line) + "\n");
    ASSERT_NE(at, std::string::npos) << command.line << "\n" << outcome.out;
    // Its block runs to the next blank line after its description.
    const size_t items = outcome.out.find("\n\n", at);
    // The first blank line ends the description and the next one the list of options. The last
    // block may have none after it and then runs to the end of the output.
    const size_t end = outcome.out.find("\n\n", items + 2);
    const std::string block = outcome.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (const std::string& option : command.options) {
      // The option must open an indented line and be followed by a space, so a mention within some
      // description does not count.
      EXPECT_NE(block.find("\n  " + option + " "), std::string::npos) << command.line << ": " << option << "\n" << block;
    }
  }
}

TEST_F(ChengyuCliTest, AnkiFileAndADamagedListThroughTheConsole) {
  // This run also makes the folder lists/chengyu, into which the damaged list is written further
  // down.
  ASSERT_EQ(Run({"favourites", "add", "爱不释手"}).status, 0);
  ASSERT_EQ(Run({"favourites", "anki", "cards.txt"}).status, 0);
  // The record's source is empty, and the card has no line for it.
  EXPECT_EQ(testing_support::ReadFile(dir.File("cards.txt")),
            "#separator:tab\n#html:true\n#notetype:Basic\n#deck:成语\n#tags:chengyu\n"
            "爱不释手\t<div><b>拼音</b>：ài bù shì shǒu</div><div><b>释义</b>：喜爱得舍不得放下</div>"
            "<div><b>例句</b>：第一行<br>第二行</div>\n");
  ASSERT_EQ(Run({"favourites", "anki", "--cloze", "cloze.txt"}).status, 0);
  // In the cloze form the idiom is the hidden text and its pinyin the hint, so the pinyin heads
  // the second field instead of standing openly on the front.
  EXPECT_EQ(testing_support::ReadFile(dir.File("cloze.txt")),
            "#separator:tab\n#html:true\n#notetype:Cloze\n#deck:成语\n#tags:chengyu\n"
            "<div><b>释义</b>：喜爱得舍不得放下</div><div>{{c1::爱不释手::ài bù shì shǒu}}</div>\t"
            "<div><b>拼音</b>：ài bù shì shǒu</div><div><b>例句</b>：第一行<br>第二行</div>\n");
  testing_support::WriteFile(dir.File("lists/chengyu/favourites.vrn"), "garbage");
  const Outcome outcome = Run({"favourites"});
  // A damaged list is no failure: the command goes on with an empty list and reports the new name
  // on standard error.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  const std::string start = "chengyu-cli: " + dir.File("lists/chengyu/favourites.vrn") +
                            " could not be read as a list; it was renamed to " + dir.File("lists/chengyu/favourites.vrn") +
                            ".damaged-";
  // Only the start is compared, as the ending of the new name is not fixed here.
  EXPECT_EQ(outcome.err.rfind(start, 0), 0u) << outcome.err;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  // The mask drops the file type and keeps the permission bits. A failed stat gives 0, which
  // matches none of the modes expected below.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(ChengyuCliTest, VersionStandardOutputModesOtherDatabasesLinksAndTheFolder) {
  const Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("chengyu-cli ", 0), 0u) << version.out;

  ASSERT_EQ(Run({"favourites", "add", "爱不释手"}).status, 0);
  const Outcome cards = Run({"favourites", "anki", "-"});
  EXPECT_EQ(cards.status, 0) << cards.err;
  EXPECT_EQ(cards.out, "#separator:tab\n#html:true\n#notetype:Basic\n#deck:成语\n#tags:chengyu\n"
                       "爱不释手\t<div><b>拼音</b>：ài bù shì shǒu</div><div><b>释义</b>：喜爱得舍不得放下</div>"
                       "<div><b>例句</b>：第一行<br>第二行</div>\n");
  // "-" stands for standard output and must not be taken as a file name.
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
  // An export over a file keeps its mode; the folder of the lists is the user's alone.
  testing_support::WriteFile(dir.File("cards.txt"), "old cards");
  // 0640 is neither the common default 0644 nor the private 0600, so an export that did not carry
  // the mode over would show.
  ASSERT_EQ(::chmod(dir.File("cards.txt").c_str(), 0640), 0);
  ASSERT_EQ(Run({"favourites", "anki", "cards.txt"}).status, 0);
  // Both destinations must receive the same bytes.
  EXPECT_EQ(testing_support::ReadFile(dir.File("cards.txt")), cards.out);
  EXPECT_EQ(ModeOf(dir.File("cards.txt")), 0640u);
  EXPECT_EQ(ModeOf(dir.File("lists")), 0700u);
  EXPECT_EQ(ModeOf(dir.File("lists/chengyu")), 0700u);

  // The list of favourites is itself a readable database, but with the fields idiom and time. It
  // must be refused by its fields, not as a damaged file.
  const std::string list = dir.File("lists/chengyu/favourites.vrn");
  const Outcome wrong = Run({"lookup", "--data", list, "ab"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err, "chengyu-cli: " + list + " is not the dictionary's database: its fields are idiom, time, not "
                       "the 9 of the idioms.\n");

  // A link at the list's name, to a private file of the same user.
  const std::string secret = dir.File("secret");
  testing_support::WriteFile(secret, "private");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  // create_symlink fails when the name exists, so the real list has to go first.
  std::filesystem::remove(list);
  std::filesystem::create_symlink(secret, list);
  // Reading the list and adding to it are both refused with status 2. Unlike the garbage list in
  // the test above, the link is not set aside to start an empty list.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"favourites"}, {"favourites", "add", "爱不释手"}}) {
    const Outcome linked = Run(args);
    EXPECT_EQ(linked.status, 2);
    EXPECT_EQ(linked.err.rfind("chengyu-cli: " + list + " is a symbolic link", 0), 0u) << linked.err;
  }
  // The file behind the link must keep its contents and its mode, which shows that neither command
  // wrote through the link.
  EXPECT_EQ(testing_support::ReadFile(secret), "private");
  EXPECT_EQ(ModeOf(secret), 0600u);

  // Run always sets XDG_DATA_HOME to the test's folder, so this command is built by hand. Folders
  // cannot be made under /proc, even by root.
  const std::string noFolder = "cd " + Quoted(dir.File("")) + " && XDG_DATA_HOME=/proc/nonexist " +
                               Quoted(CHENGYU_CLI_PATH) + " favourites 2>" + Quoted(dir.File("err.txt"));
  const int status = std::system(noFolder.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(testing_support::ReadFile(dir.File("err.txt")),
            "chengyu-cli: Cannot make the folder for your lists: there is no such folder.\n");
}

// Past the file-size limit a write fails and is reported with the error
// status, as recorddb's are, instead of the signal ending the program.
TEST_F(ChengyuCliTest, PastTheFileSizeLimitTheOutputFailsWithAMessage) {
  std::string lines;
  // Each hit prints 57 bytes, and a blank line parts one answer from the next: 40 * 57 + 39 = 2319
  // bytes, well past the limit.
  for (int i = 0; i < 40; ++i) lines += "absx\n";
  // Written by the test itself, before the shell below sets the limit for itself and the program
  // it starts.
  testing_support::WriteFile(dir.File("in.txt"), lines);
  // One block (512 bytes) for each file: the output passes it, the message does not.
  const std::string command = "cd " + Quoted(dir.File("")) + " && ulimit -f 1 && XDG_DATA_HOME=" +
                              Quoted(dir.File("lists")) + " " + Quoted(CHENGYU_CLI_PATH) + " lookup --brief - <" +
                              Quoted(dir.File("in.txt")) + " >" + Quoted(dir.File("out.txt")) + " 2>" +
                              Quoted(dir.File("err.txt"));
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(testing_support::ReadFile(dir.File("err.txt")),
            "chengyu-cli: Cannot write the output: the file would pass the size limit for files.\n");
}

}  // namespace
