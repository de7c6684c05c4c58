// SPDX-License-Identifier: Apache-2.0
// The console program's main: the order of its steps, the same for every
// program, so that a fault handled in one is handled in all.
#include "console/console_main.hpp"

#include <iostream>
#include <string>
#ifdef _WIN32
#include "windows_console.hpp"
#else
#include <csignal>
#endif

#include "console/user_error.hpp"
#include "standard_output.hpp"

namespace console {

int RunConsoleProgram(const ConsoleProgram& program, int argc, char** argv,
                      const std::function<int(int argc, char** argv)>& body) {
#ifdef _WIN32
  const WindowsConsole console(argc, argv);
#else
  // Past a file-size limit a write then fails with EFBIG and is reported like
  // any failed save, instead of the signal ending the program silently.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  KeepOutputErrors();
  try {
    const int status = body(argc, argv);
    FinishOutput();
    return status;
  } catch (const UserError& error) {
    std::cout.flush();
    std::cerr << program.name << ": " << error.what() << std::endl;
    return program.errorStatus;
  }
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // --help and --version
    throw UserError(std::string(error.what()) + " (see " + app.get_name() + " --help).");
  }
  return std::nullopt;
}

}  // namespace console
