// SPDX-License-Identifier: Apache-2.0
// Opening and saving the one database file that a command works on, with the
// password from a file, the terminal or the empty default, and the engine's
// messages printed on stderr in UTF-8. A command holds an advisory lock on
// its file from the open to the end of its save, so two commands on one file
// take turns instead of losing an update.
#pragma once

#include <string>

namespace tools {

// Makes the engine print its messages on stderr as "recorddb: TITLE TEXT".
void InstallMessagePrinter();

// Returns the password (GB18030) from passwordFile when one is named, else
// from a prompt on a terminal, else the empty one. `prompt` is shown on the
// terminal; a terminal asks twice when confirm is true. Throws UserError.
std::string ObtainPassword(const std::string& passwordFile, const std::string& prompt, bool confirm);

// As ObtainPassword, for a password that a file is to be protected with:
// asks twice on a terminal, and refuses one that the file's fingerprint
// cannot check whole (longer than 8 bytes, or with a byte of 0x80 or more).
// noneHint says how to ask for no password when the file gives none.
std::string ObtainNewPassword(const std::string& passwordFile, const std::string& prompt,
                              const std::string& noneHint);

// What OpenDatabase does when the password opened with is more than the
// file's fingerprint can check (a wrong one may pass): warn, or refuse.
enum class PasswordCheck { kWarn, kRefuse };

// Obtains the password, then locks file and opens it for a command, and
// returns the password it opened with. Without a password file, a terminal is
// asked for a password only when the empty one does not fit. Throws UserError
// naming the cause: no such file, not a database file, a wrong password, a
// read error, or (kRefuse) a password that cannot be verified.
std::string OpenDatabase(const std::string& file, const std::string& passwordFile,
                         PasswordCheck check = PasswordCheck::kWarn);

// How SaveDatabase writes: over the file in place, or as a new file that
// must not exist yet.
enum class SaveKind { kReplace, kNewFile };

// Saves the open database to file (locking it first when no open did), and
// says on stderr when the file's owner or group could not be kept. Throws
// UserError naming the cause when it cannot be written (kNewFile: when file
// exists by then), or saying that the new content is in place but not
// confirmed to be on disk.
void SaveDatabase(const std::string& file, SaveKind kind = SaveKind::kReplace);

// Throws UserError when file is a folder, or exists and overwriting is not
// allowed.
void RefuseToOverwrite(const std::string& file, bool force);

}  // namespace tools
