// SPDX-License-Identifier: Apache-2.0
// The export command: the whole database on standard output as TSV or JSON.
#include <iostream>
#include <memory>

#include "commands.hpp"
#include "console/user_error.hpp"
#include "database_session.hpp"
#include "tools/tsv_json_export.hpp"

namespace tools {

// The callback checks the options, opens the database and lets one of the two writers fill
// standard output. It prints no message of its own there, so the output can be piped or redirected
// as pure data.
void AddExportCommand(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    // Must be one of the values that IsMember accepts below, and must be set before
    // capture_default_str, which copies it into the help text.
    std::string format = "tsv";
    bool raw = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command =
      AddDatabaseCommand(app, "export",
                         "Write the field names and every record to standard output as TSV (tab, CR, LF and backslash "
                         "escaped as \\t \\r \\n \\\\) or JSON",
                         options->database);
  command->add_option("--format", options->format, "tsv or json")
      ->check(CLI::IsMember({"tsv", "json"}))
      ->capture_default_str();
  command->add_flag("--raw", options->raw, "TSV only: the bytes as stored, without conversion to UTF-8");
  command->callback([options] {
    const bool json = options->format == "json";
    // Not expressed with excludes, because the conflict depends on the value of --format: --raw is
    // fine alone or with tsv. Checked before the file is opened, so no password is asked for in
    // vain.
    if (json && options->raw) throw console::UserError("JSON holds UTF-8 text only; use --raw with --format tsv.");
    OpenDatabase(options->database.file, options->database.passwordFile);
    if (json) {
      WriteJson(std::cout);
    } else {
      WriteTsv(options->raw, std::cout);
    }
  });
}

}  // namespace tools
