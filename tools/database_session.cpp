// SPDX-License-Identifier: Apache-2.0
// The engine reports a missing file and a wrong password through its message
// handler; while a file is opened its messages are held back, and the cause
// that DbLastError gives becomes the command's error. On a terminal a first
// attempt with the empty password tells whether a file needs a password at
// all, so unprotected files are never prompted for.
#include "tools/database_session.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "recorddb/file_system.hpp"
#include "recorddb/fingerprint.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/failure_causes.hpp"
#include "tools/file_names.hpp"
#include "tools/password_input.hpp"
#include "tools/text_conversion.hpp"
#include "tools/user_error.hpp"

namespace tools {

namespace {

bool& HoldMessages() {
  static bool hold = false;
  return hold;
}

std::string OneLine(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, " ");
  }
  return text;
}

enum class Found { kNothing, kFolder, kOther };

// What is at file, following links; kNothing when it cannot be looked at.
Found Look(const std::string& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(file), error);
  if (error || !std::filesystem::exists(status)) return Found::kNothing;
  return std::filesystem::is_directory(status) ? Found::kFolder : Found::kOther;
}

// The lock on the command's database file, held until the program ends.
recorddb::fs::FileLock& DatabaseLock() {
  static recorddb::fs::FileLock lock;
  return lock;
}

void Lock(const std::string& file) {
  if (DatabaseLock().held()) return;
  const int error = DatabaseLock().Acquire(EngineFileName(file), [&file] {
    std::cerr << "recorddb: Waiting for another command to finish with " << file << "..." << std::endl;
  });
  if (error != 0 && error != ENOENT) throw UserError("Cannot lock " + file + ": " + CauseOf(error) + ".");
}

// Runs DbOpen with the engine's messages held back; returns DbLastError.
int32_t TryOpen(const std::string& file, const std::string& password) {
  HoldMessages() = true;
  const int32_t opened = DbOpen(EngineFileName(file), password);
  HoldMessages() = false;
  return opened == 1 ? 0 : DbLastError();
}

[[noreturn]] void FailToOpen(const std::string& file, int32_t error) {
  switch (error) {
    case kDbWrongPassword:
      throw UserError("Wrong password for " + file +
                      ": type the right one on a terminal, or give a file that holds it with --password-file.");
    case kDbNotADatabase: throw UserError(file + " is not a database file (its first line is no password fingerprint).");
    case kDbEmptyFile: throw UserError(file + " is empty, not a database file.");
    default: throw UserError("Cannot read " + file + ": " + CauseOf(error) + ".");
  }
}

}  // namespace

void InstallMessagePrinter() {
  DbSetMessageHandler([](const DbMessage& message) {
    if (HoldMessages()) return;
    std::cerr << "recorddb: " << ToShown(message.title, false) << ' ' << OneLine(ToShown(message.text, false))
              << std::endl;
  });
}

std::string ObtainPassword(const std::string& passwordFile, const std::string& prompt, bool confirm) {
  KeepPasswordsOutOfCoreDumps();
  std::string typed;
  if (!passwordFile.empty()) {
    typed = ReadPasswordFile(passwordFile, "to open a file without a password, leave out --password-file");
  } else if (CanPromptForPassword()) {
    typed = PromptForPassword(prompt);
    if (confirm) {
      std::string again = PromptForPassword("Type it again: ");
      const bool same = again == typed;
      Wipe(again);
      if (!same) {
        Wipe(typed);
        throw UserError("The two passwords typed differ.");
      }
    }
  }
  if (typed.find('\0') != std::string::npos) {
    Wipe(typed);
    throw UserError("A password cannot hold a NUL byte.");
  }
  std::string stored = ToStored(typed, "password");
  Wipe(typed);
  return stored;
}

std::string ObtainNewPassword(const std::string& passwordFile, const std::string& prompt,
                              const std::string& noneHint) {
  std::string password;
  if (passwordFile.empty()) {
    password = ObtainPassword("", prompt, true);
  } else {
    KeepPasswordsOutOfCoreDumps();
    std::string typed = ReadPasswordFile(passwordFile, noneHint);
    password = ToStored(typed, "password");
    Wipe(typed);
  }
  if (!recorddb::FingerprintCoversWhole(password)) {
    Wipe(password);
    throw UserError(
        "A database password can have at most 8 characters, all of them ASCII: the file's fingerprint checks no "
        "more, so a longer or non-ASCII password could be mistaken for another one.");
  }
  return password;
}

std::string OpenDatabase(const std::string& file, const std::string& passwordFile) {
  switch (Look(file)) {
    case Found::kNothing: throw UserError("There is no database file " + file + ".");
    case Found::kFolder: throw UserError(file + " is a folder, not a database file.");
    case Found::kOther: break;
  }
  Lock(file);

  std::string password;
  if (passwordFile.empty() && CanPromptForPassword()) {
    const int32_t error = TryOpen(file, "");
    if (error == 0) return password;
    if (error != kDbWrongPassword) FailToOpen(file, error);
    password = ObtainPassword("", "Password for " + file + ": ", false);
  } else {
    password = ObtainPassword(passwordFile, "", false);
  }
  const int32_t error = TryOpen(file, password);
  if (error != 0) FailToOpen(file, error);
  return password;
}

void SaveDatabase(const std::string& file) {
  Lock(file);
  if (DbSave() == 0) throw UserError("Cannot save " + file + ": " + CauseOf(DbLastError()) + ".");
}

void RefuseToOverwrite(const std::string& file, bool force) {
  switch (Look(file)) {
    case Found::kNothing: return;
    case Found::kFolder: throw UserError(file + " is a folder; give the name of a file to create.");
    case Found::kOther: break;
  }
  if (!force) throw UserError(file + " already exists; give --force to replace it.");
}

}  // namespace tools
