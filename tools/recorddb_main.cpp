// SPDX-License-Identifier: Apache-2.0
// recorddb: create, inspect and maintain record database files from the
// command line. Texts on the terminal are UTF-8; the files hold GBK/GB18030.
#include <CLI/CLI.hpp>
#include <string>

#include "commands.hpp"
#include "console/console_main.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "database_session.hpp"
#include "recorddb/recorddb.hpp"

namespace {

// The engine's identification text, one line per line of the terminal.
std::string VersionText() {
  std::string text = console::ToShown(DbAboutText(), false);
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) text.erase(at, 1);
  return text;
}

// CLI11 reports a mistyped command only as a missing one; this names it.
bool IsCommand(CLI::App& app, const std::string& word) {
  return !app.get_subcommands([&word](CLI::App* command) { return command->check_name(word); }).empty();
}

// The commands run from CLI11's callbacks, while the line is parsed.
int Run(int argc, char** argv) {
  CLI::App app{
      "Create, inspect and maintain record database files. Texts are shown and given in UTF-8 and stored as "
      "GBK/GB18030. Passwords are never taken from the command line: they are asked for on a terminal or read with "
      "--password-file; without either the password is empty.",
      "recorddb"};
  app.set_version_flag("--version", VersionText(), "Show the engine's name, version and site, and exit");
  app.require_subcommand(1);
  tools::AddDatabaseCommands(app);
  tools::AddFieldCommands(app);
  tools::AddRecordCommands(app);
  tools::AddSearchCommands(app);
  tools::AddExportCommand(app);
  tools::AddImportCommand(app);
  tools::InstallMessagePrinter();
  if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) {
    throw console::UserError("There is no command '" + std::string(argv[1]) + "' (see recorddb --help).");
  }
  return console::ParseCommandLine(app, argc, argv).value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
  return console::RunConsoleProgram({.name = "recorddb", .errorStatus = 1}, argc, argv, Run);
}
