// Opening and saving the one database file that a command works on, with the
// password from a file, the terminal or the empty default, and the engine's
// messages printed on stderr in UTF-8.
#pragma once

#include <string>

namespace tools {

// Makes the engine print its messages on stderr as "recorddb: TITLE TEXT".
void InstallMessagePrinter();

// Returns the password (GB18030) from passwordFile when one is named, else
// from a prompt on a terminal, else the empty one. `prompt` is shown on the
// terminal; a terminal asks twice when confirm is true. Throws UserError.
std::string ObtainPassword(const std::string& passwordFile, const std::string& prompt, bool confirm);

// Opens file for a command and returns the password it opened with. Without
// a password file, a terminal is asked for a password only when the empty
// one does not fit. Throws UserError, carrying the engine's message if any.
std::string OpenDatabase(const std::string& file, const std::string& passwordFile);

// Saves the open database to file. Throws UserError when it cannot be written
// or a value cannot be stored in it.
void SaveDatabase(const std::string& file);

// Throws UserError when file exists and overwriting is not allowed.
void RefuseToOverwrite(const std::string& file, bool force);

}  // namespace tools
