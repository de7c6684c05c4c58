// SPDX-License-Identifier: Apache-2.0
// Running the built recorddb in a test's temporary folder: the shell command
// that starts it, and its exit status with what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "temp_files.hpp"

namespace tool_testing {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Returns text quoted for the shell.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The shell command that runs recorddb with args in dir, after the shell
// commands in before, with stdin from /dev/null.
inline std::string RecorddbCommand(const testing_support::TempDir& dir, const std::vector<std::string>& args,
                                   const std::string& before = "") {
  std::string command = "cd " + ShellQuoted(dir.File("")) + " && " + before + ShellQuoted(RECORDDB_TOOL_PATH);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  return command + " </dev/null";
}

// Runs that command and returns its exit status (-1 when killed) and output.
inline Outcome RunRecorddb(const testing_support::TempDir& dir, const std::vector<std::string>& args,
                           const std::string& before = "") {
  const std::string command = RecorddbCommand(dir, args, before) + " >" + ShellQuoted(dir.File("out.txt")) +
                              " 2>" + ShellQuoted(dir.File("err.txt"));
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::ReadFile(dir.File("out.txt")),
          testing_support::ReadFile(dir.File("err.txt"))};
}

}  // namespace tool_testing
