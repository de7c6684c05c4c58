// Where passwords come from: a file named by the user, or the terminal with
// echo turned off. Never the command line, which every user can read.
#pragma once

#include <string>

namespace tools {

// Returns the first line of fileName without its line end (LF or CR LF).
// Throws UserError when the file cannot be read.
std::string ReadPasswordFile(const std::string& fileName);

// Returns true when standard input is a terminal, so a password can be asked for.
bool CanPromptForPassword();

// Writes prompt to stderr and reads one line from the terminal on standard
// input without echoing it. Throws UserError when nothing can be read.
std::string PromptForPassword(const std::string& prompt);

}  // namespace tools
