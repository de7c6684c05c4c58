// SPDX-License-Identifier: Apache-2.0
// Where passwords come from: a file named by the user, or the terminal with
// echo turned off. Never the command line, which every user can read. While
// a password is held the process writes no core dump, and buffers that held
// one are wiped after use.
#pragma once

#include <string>

#include "recorddb/env.hpp"

namespace tools {

// The longest password line a password file may hold, in bytes.
inline constexpr size_t kMaxPasswordFileLine = 1024;

// Returns the first line of fileName (a file, a pipe or a device, read
// through env) without its line end (LF or CR LF) and without a leading
// UTF-8 byte-order mark. Throws UserError when the file cannot be read
// (naming the cause: no such file, a folder, permission denied, a read
// error), gives an empty password (noneHint then says how to ask for none),
// or its first line is longer than kMaxPasswordFileLine bytes.
std::string ReadPasswordFile(const std::string& fileName, const std::string& noneHint,
                             recorddb::Env& env = recorddb::Env::Default());

// Returns true when standard input is a terminal, so a password can be asked for.
bool CanPromptForPassword();

// Writes prompt to stderr and reads one line from the terminal on standard
// input without echoing it; SIGINT, SIGTERM and SIGQUIT restore the echo
// before they end the program, and a suspension (SIGTSTP) while the command
// is stopped. Throws UserError when nothing can be read or the line is longer
// than kMaxPasswordFileLine bytes.
std::string PromptForPassword(const std::string& prompt);

// Turns core dumps (on Windows, error reporting's crash dumps) off for the
// rest of the process, so that no password can end up in one.
void KeepPasswordsOutOfCoreDumps();

// Overwrites the bytes of text, then empties it.
void Wipe(std::string& text);

}  // namespace tools
