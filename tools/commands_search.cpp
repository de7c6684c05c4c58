// Commands that look for records and put them in order, through the engine's
// query and sort operations.
#include <iostream>
#include <memory>

#include "recorddb/recorddb.hpp"
#include "tools/commands.hpp"
#include "tools/database_session.hpp"
#include "tools/record_arguments.hpp"
#include "tools/text_conversion.hpp"
#include "tools/tsv_json_export.hpp"

namespace tools {

namespace {

void AddFind(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    std::string field;
    std::string text;
    bool equals = false;
    bool caseSensitive = false;
    bool wholeCharacters = false;
    bool raw = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "find", "List the records whose field contains TEXT, letter case folded (as the dictionary searches); each "
              "as its number and its fields, tab-separated");
  AddDatabaseOptions(*command, options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->add_option("TEXT", options->text, "The text to look for")->required();
  command->add_flag("--equals", options->equals, "The whole field must equal TEXT");
  command->add_flag("--case-sensitive", options->caseSensitive, "Compare letters exactly, without folding case");
  command->add_flag("--whole-characters", options->wholeCharacters,
                    "Match whole Chinese characters only, folding ASCII letters only");
  command->add_flag("--raw", options->raw, "Show the bytes as stored, without conversion to UTF-8");
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t field = FieldArgument(options->field);
    const int32_t flags = (options->caseSensitive ? 0 : kDbFoldCase) | (options->equals ? 0 : kDbContains) |
                          (options->wholeCharacters ? kDbWholeCharacters : 0);
    DbQuery(field, ToStored(options->text, "search text"), flags);
    int32_t hits = 0;
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      std::vector<std::string> line = ReadRecord(record, options->raw);
      line.insert(line.begin(), std::to_string(record));
      std::cout << TsvLine(line);
      ++hits;
    }
    std::cerr << hits << (hits == 1 ? " record matches.\n" : " records match.\n");
  });
}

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
  CLI::App* command = app.add_subcommand(
      "sort", "Put the records in order by a field: as text, byte by byte (GBK order), unless --integer or --float");
  AddDatabaseOptions(*command, options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  CLI::Option* integer = command->add_flag("--integer", options->integer,
                                           "Read the values as integers (\"$\" hexadecimal, \"%\" binary)");
  CLI::Option* number = command->add_flag("--float", options->number, "Read the values as decimal numbers");
  CLI::Option* ignoreCase = command->add_flag("--ignore-case", options->ignoreCase, "Text: A-Z sort as a-z");
  command->add_flag("--descending", options->descending, "Largest first");
  integer->excludes(number);
  ignoreCase->excludes(integer)->excludes(number);
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t field = FieldArgument(options->field);
    const int32_t flags = (options->descending ? kDbDescending : 0) | (options->ignoreCase ? kDbIgnoreCase : 0);
    const char* how = "as text";
    if (options->integer) {
      DbSortNumber(field, flags, kDbInteger);
      how = "as integers";
    } else if (options->number) {
      DbSortNumber(field, flags, kDbFloat);
      how = "as numbers";
    } else {
      DbSortText(field, flags);
    }
    SaveDatabase(options->database.file);
    std::cout << "Sorted " << DbRecordCount() << " records by field " << field << " (" << ShownFieldName(field)
              << ") " << how << ", " << (options->descending ? "descending" : "ascending") << ".\n";
  });
}

}  // namespace

void AddSearchCommands(CLI::App& app) {
  AddFind(app);
  AddSort(app);
}

}  // namespace tools
