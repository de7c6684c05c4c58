// SPDX-License-Identifier: Apache-2.0
// The one skeleton of a console program's main, which recorddb and
// chengyu-cli share: the console set up, standard output checked, and a
// user's error turned into one line on stderr and the program's error
// status.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>

namespace console {

// A console program as its failures show: its name and its error status.
struct ConsoleProgram {
  // The program's name, the start of each line it writes on stderr.
  const char* name;
  // The exit status of a user's error and of a wrong command line.
  int errorStatus;
};

// Runs body as program's main and returns its exit status. Before body: on
// Windows the arguments are read in UTF-8 from the UTF-16 command line and
// the console is written in UTF-16; on POSIX systems a write past the
// file-size limit fails with EFBIG (SIGXFSZ ignored) instead of ending the
// program, and standard output keeps the cause of a failed write. After
// body: standard output is flushed. A UserError from body or from the flush
// is printed on stderr as "NAME: SENTENCE", after what standard output
// holds, and gives program.errorStatus; body's own status otherwise.
int RunConsoleProgram(const ConsoleProgram& program, int argc, char** argv,
                      const std::function<int(int argc, char** argv)>& body);

// Parses the command line into app. Returns the exit status when the
// program is done (0 after --help or --version, which it prints), nullopt
// when the command is to run. Throws UserError for a wrong command line,
// the sentence naming the mistake and where to read on ("(see NAME --help).").
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace console
