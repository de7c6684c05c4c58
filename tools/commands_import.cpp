// SPDX-License-Identifier: Apache-2.0
// The import-idioms command: the dictionary's database built from the idiom
// data set, with a report of what was read, written and skipped. A source
// that gives no record, or more skipped rows than good ones, is no idiom data:
// nothing is written then, so a mistaken argument cannot empty a dictionary.
// Rows whose pinyin keys were split into syllables, or could not be, are
// named with what was done.
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "recorddb/recorddb.hpp"
#include "tools/commands.hpp"
#include "tools/counted.hpp"
#include "tools/database_session.hpp"
#include "tools/file_names.hpp"
#include "tools/idiom_import.hpp"
#include "tools/idiom_rows.hpp"
#include "tools/user_error.hpp"

namespace tools {

namespace {

// How many rows of each kind are named one by one; the rest are counted.
constexpr size_t kRowsShown = 5;

// Names the first rows of notes (each with a line and a text) on stderr as
// "source:line: what: text.", and counts the rest as "more rows <counted>".
template <class Note, class Text>
void ReportRows(const std::string& source, const std::vector<Note>& notes, const char* what, const char* counted,
                Text text) {
  const size_t shown = std::min(notes.size(), kRowsShown);
  for (size_t i = 0; i < shown; ++i) {
    std::cerr << source << ":" << notes[i].line << ": " << what << ": " << text(notes[i]) << ".\n";
  }
  if (notes.size() > shown) {
    const size_t more = notes.size() - shown;
    std::cerr << source << ": " << Counted(static_cast<int64_t>(more), "more row") << " " << counted << ".\n";
  }
}

void ReportSkipsAndPinyinNotes(const std::string& source, const IdiomRows& rows) {
  ReportRows(source, rows.skipped, "skipped", "skipped", [](const SkippedRow& row) { return row.reason; });
  ReportRows(source, rows.pinyinNotes, "pinyin", "with a pinyin note",
             [](const PinyinNote& note) { return note.text; });
}

// Why rows cannot make the dictionary, or nullopt when they can.
std::optional<std::string> WhyNotIdiomData(const IdiomRows& rows) {
  if (rows.tooLongLine != 0) return "line " + std::to_string(rows.tooLongLine) + " is too long to read";
  if (rows.read == 0) return std::string("it holds no rows");
  if (!rows.entries.empty() && rows.skipped.size() * 2 <= rows.read) return std::nullopt;
  if (rows.read == 1) return std::string("its only row was skipped");
  return std::to_string(rows.skipped.size()) + " of its " + std::to_string(rows.read) + " rows were skipped";
}

}  // namespace

void AddImportCommand(CLI::App& app) {
  struct Options {
    std::string source;
    std::string out;
    std::string format;
    bool force = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "import-idioms",
      "Build the dictionary's database (8 fields, no password) from the idiom data set: the upstream CSV "
      "chinese-idioms-12976.txt (id, idiom, pinyin, explanation, source, example, initials) or a TSV of the same "
      "columns without the id. A source in which most rows are skipped writes nothing");
  command->add_option("SOURCE", options->source, "The CSV or TSV file, UTF-8 or GB18030 (found from the content)")
      ->required();
  command->add_option("OUT", options->out, "The database file to write, e.g. data.vrn")->required();
  command->add_option("--format", options->format, "csv or tsv (default: found from the content)")
      ->check(CLI::IsMember({"csv", "tsv"}));
  command->add_flag("--force", options->force, "Replace OUT if it exists");
  command->callback([options] {
    RefuseToOverwrite(options->out, options->force);
    std::optional<IdiomSourceFormat> format;
    if (!options->format.empty()) format = options->format == "tsv" ? IdiomSourceFormat::kTsv : IdiomSourceFormat::kCsv;
    const IdiomRows rows = ReadIdiomFile(options->source, format);
    ReportSkipsAndPinyinNotes(options->source, rows);
    if (const std::optional<std::string> why = WhyNotIdiomData(rows)) {
      throw UserError(options->source + " does not hold the idiom data: " + *why + ", so " + options->out +
                      " was not written; expected " + std::string(kIdiomDataForm) + ".");
    }
    BuildIdiomDatabase(rows.entries, EngineFileName(options->out));
    SaveDatabase(options->out, options->force ? SaveKind::kReplace : SaveKind::kNewFile);
    std::cout << "Read " << Counted(static_cast<int64_t>(rows.read), "row") << " as "
              << (rows.format == IdiomSourceFormat::kCsv ? "CSV" : "TSV") << " in "
              << (rows.encoding == IdiomSourceEncoding::kUtf8 ? "UTF-8" : "GB18030") << ", wrote "
              << Counted(DbRecordCount(), "record") << " to " << options->out << ", skipped "
              << rows.skipped.size() << ".\n";
  });
}

}  // namespace tools
