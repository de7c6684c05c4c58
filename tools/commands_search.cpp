// SPDX-License-Identifier: Apache-2.0
// Commands that look for records and put them in order, through the engine's
// query and sort operations.
#include <iostream>
#include <memory>

#include "commands.hpp"
#include "console/text_conversion.hpp"
#include "counted.hpp"
#include "database_change.hpp"
#include "database_session.hpp"
#include "record_arguments.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/tsv_json_export.hpp"

namespace tools {

namespace {

// The callback opens the database, sets up one query and steps through its hits, writing each as
// soon as it is found. Nothing is saved.
void AddFind(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    std::string field;
    std::string text;
    bool equals = false;
    bool caseSensitive = false;
    bool wholeCharacters = false;
    bool bytes = false;
    bool raw = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddDatabaseCommand(
      app, "find",
      "List the records whose field contains TEXT as the dictionary searches: whole characters, ASCII "
      "letter case folded; each as its number and its fields, tab-separated",
      options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->add_option("TEXT", options->text, "The text to look for")->required();
  command->add_flag("--equals", options->equals, "The whole field must equal TEXT");
  command->add_flag("--case-sensitive", options->caseSensitive, "Compare letters exactly, without folding case");
  // Kept only so that --bytes can exclude it. The callback does not read wholeCharacters, because
  // whole characters are matched whenever --bytes is absent; the flag lets the user state the
  // default.
  CLI::Option* whole =
      command->add_flag("--whole-characters", options->wholeCharacters, "Match whole characters only (the default)");
  command
      ->add_flag("--bytes", options->bytes,
                 "Match bytes: a match may begin or end inside a character, and case folding acts on every "
                 "byte, so 山 can match inside another character")
      ->excludes(whole);
  command->add_flag("--raw", options->raw, "Show the bytes as stored, without conversion to UTF-8");
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t field = FieldArgument(options->field);
    // The three options each switch off a flag that is otherwise set. With none given, all three
    // flags are set; with --equals and --bytes, only kDbFoldCase remains.
    const int32_t flags = (options->caseSensitive ? 0 : kDbFoldCase) | (options->equals ? 0 : kDbContains) |
                          (options->bytes ? 0 : kDbWholeCharacters);
    // The text is converted to the stored encoding first, because the engine compares it with
    // stored bytes. This call must come before the first DbFindNext, which takes no arguments and
    // continues the query set up here.
    DbQuery(field, console::ToStored(options->text, "search text"), flags);
    int32_t hits = 0;
    // Records are numbered from 1, so 0 is free to mean that there are no more hits. ReadRecord
    // runs between two steps of the search and must not disturb it.
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      std::vector<std::string> line = ReadRecord(record, options->raw);
      // The record number becomes the first cell of the line: record 12 with fields "a" and "b"
      // gives the cells 12, a and b.
      line.insert(line.begin(), std::to_string(record));
      std::cout << TsvLine(line);
      ++hits;
    }
    // Written to stderr so that standard output holds only the matching records, even when there
    // are none.
    std::cerr << Counted(hits, "record") << (hits == 1 ? " matches.\n" : " match.\n");
  });
}

// Sorting rewrites the order of the records in the file itself, so the command goes through
// ChangeDatabase, and record numbers noted before it may stand for other records afterwards.
void AddSort(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    std::string field;
    bool integer = false;
    bool number = false;
    bool descending = false;
    bool ignoreCase = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddChangeCommand(
      app, "sort",
      "Put the records in order by a field: as text by its stored bytes, unless --integer or --float. The "
      "bytes are GBK, so ASCII text sorts in ASCII order but Chinese characters and tone-marked pinyin "
      "(ān after zú) do not sort as a reader expects; sort by a field of pinyin without tone marks, such "
      "as the dictionary's 拼音无调, for pinyin order",
      options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  CLI::Option* integer =
      command->add_flag("--integer", options->integer, "Read the values as integers (\"$\" hexadecimal, \"%\" binary)");
  CLI::Option* number = command->add_flag("--float", options->number, "Read the values as decimal numbers");
  CLI::Option* ignoreCase = command->add_flag("--ignore-case", options->ignoreCase, "Text: A-Z sort as a-z");
  command->add_flag("--descending", options->descending, "Largest first");
  // CLI11 applies an exclusion in both directions. Together with the next line this leaves three
  // ways to sort: as integers, as decimal numbers, or as text with or without folded case.
  integer->excludes(number);
  ignoreCase->excludes(integer)->excludes(number);
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      const int32_t field = FieldArgument(options->field);
      // kDbIgnoreCase can reach only DbSortText, because the exclusions above refuse --ignore-case
      // together with --integer or --float. DbSortNumber thus gets either 0 or kDbDescending.
      const int32_t flags = (options->descending ? kDbDescending : 0) | (options->ignoreCase ? kDbIgnoreCase : 0);
      std::string how = "as text";
      if (options->integer) {
        DbSortNumber(field, flags, kDbInteger);
        how = "as integers";
      } else if (options->number) {
        DbSortNumber(field, flags, kDbFloat);
        how = "as numbers";
      } else {
        // Reached when neither number option is given, so how keeps its initial "as text" for the
        // message.
        DbSortText(field, flags);
      }
      return "Sorted " + Counted(DbRecordCount(), "record") + " by field " + std::to_string(field) + " (" +
             ShownFieldName(field) + ") " + how + ", " + (options->descending ? "descending" : "ascending") + ".";
    });
  });
}

}  // namespace

void AddSearchCommands(CLI::App& app) {
  AddFind(app);
  AddSort(app);
}

}  // namespace tools
