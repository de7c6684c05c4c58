// The import-idioms command: the dictionary's database built from the idiom
// data set, with a report of what was read, written and skipped.
#include <iostream>
#include <memory>

#include "recorddb/recorddb.hpp"
#include "tools/commands.hpp"
#include "tools/database_session.hpp"
#include "tools/file_names.hpp"
#include "tools/idiom_import.hpp"
#include "tools/idiom_rows.hpp"

namespace tools {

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
      "columns without the id");
  command->add_option("SOURCE", options->source, "The CSV or TSV file, UTF-8")->required();
  command->add_option("OUT", options->out, "The database file to write, e.g. data.vrn")->required();
  command->add_option("--format", options->format, "csv or tsv (default: tsv for a name ending in .tsv, else csv)")
      ->check(CLI::IsMember({"csv", "tsv"}));
  command->add_flag("--force", options->force, "Replace OUT if it exists");
  command->callback([options] {
    RefuseToOverwrite(options->out, options->force);
    const IdiomSourceFormat format = options->format.empty() ? FormatForFile(options->source)
                                     : options->format == "tsv" ? IdiomSourceFormat::kTsv
                                                                : IdiomSourceFormat::kCsv;
    const IdiomRows rows = ReadIdiomFile(options->source, format);
    for (const SkippedRow& skipped : rows.skipped) {
      std::cerr << options->source << ":" << skipped.line << ": skipped: " << skipped.reason << ".\n";
    }
    BuildIdiomDatabase(rows.entries, EngineFileName(options->out));
    SaveDatabase(options->out);
    std::cout << "Read " << rows.read << " rows, wrote " << DbRecordCount() << " records to " << options->out
              << ", skipped " << rows.skipped.size() << ".\n";
  });
}

}  // namespace tools
