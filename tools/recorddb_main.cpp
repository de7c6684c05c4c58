// SPDX-License-Identifier: Apache-2.0
// recorddb: create, inspect and maintain record database files from the
// command line. Texts on the terminal are UTF-8; the files hold GBK/GB18030.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "recorddb/recorddb.hpp"
#include "tools/commands.hpp"
#include "tools/database_session.hpp"
#include "tools/standard_output.hpp"
#include "tools/text_conversion.hpp"
#include "tools/user_error.hpp"
#ifdef _WIN32
#include "tools/windows_console.hpp"
#endif

namespace {

// The engine's identification text, one line per line of the terminal.
std::string VersionText() {
  std::string text = tools::ToShown(DbAboutText(), false);
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) text.erase(at, 1);
  return text;
}

// CLI11 reports a mistyped command only as a missing one; this names it.
bool IsCommand(CLI::App& app, const std::string& word) {
  return !app.get_subcommands([&word](CLI::App* command) { return command->check_name(word); }).empty();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  const tools::WindowsConsole console(argc, argv);
#endif
#ifndef _WIN32
  // Past a file-size limit a write then fails with EFBIG and is reported like
  // any failed save, instead of the signal ending the program silently.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  tools::KeepOutputErrors();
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
    std::cerr << "recorddb: There is no command '" << argv[1] << "' (see recorddb --help).\n";
    return 1;
  }
  int status = 0;
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
      if (error.get_exit_code() == 0) {
        app.exit(error);  // --help and --version
      } else {
        std::cerr << "recorddb: " << error.what() << " (see recorddb --help).\n";
        status = 1;
      }
    }
    tools::FinishOutput();
  } catch (const tools::UserError& error) {
    std::cout.flush();
    std::cerr << "recorddb: " << error.what() << '\n';
    return 1;
  }
  return status;
}
