// SPDX-License-Identifier: Apache-2.0
// The engine reports a missing file and a wrong password through its message
// handler; while a file is opened its messages are held back, and the cause
// that DbLastError gives becomes the command's error. On a terminal a first
// attempt with the empty password tells whether a file needs a password at
// all, so unprotected files are never prompted for.
#include "database_session.hpp"

#include <iostream>
#include <memory>
#include <optional>

#include "console/file_names.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "recorddb/cause_words.hpp"
#include "recorddb/env.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/fingerprint.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/password_input.hpp"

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

// What is at file, following links. Throws UserError naming the cause when
// it cannot be looked at for another reason than its absence (a loop of
// links, a part of the path that may not be searched).
Found Look(const std::string& file) {
  int error = 0;
  switch (recorddb::Env::Default().KindOf(console::EngineFileName(file), error)) {
    case recorddb::fs::PathKind::kMissing: return Found::kNothing;
    case recorddb::fs::PathKind::kDirectory: return Found::kFolder;
    case recorddb::fs::PathKind::kRegularFile:
    case recorddb::fs::PathKind::kOther: break;
  }
  if (error != 0) throw console::UserError("Cannot open " + file + ": " + recorddb::CauseInEnglish(error) + ".");
  return Found::kOther;
}

// The lock on the command's database file, held until the program ends.
recorddb::fs::FileLock& DatabaseLock() {
  static recorddb::fs::FileLock lock;
  return lock;
}

void Lock(const std::string& file) {
  if (DatabaseLock().held()) return;
  const int error = DatabaseLock().Acquire(console::EngineFileName(file), [&file] {
    std::cerr << "recorddb: Waiting for another command to finish with " << file << "..." << std::endl;
  });
  if (error != 0 && error != ENOENT) {
    const recorddb::fs::FailedCall& failed = recorddb::fs::LastFailedCall();
    throw console::UserError("Cannot lock " + file + ": " + recorddb::CauseInEnglish(error) +
                             console::FailedCallText(failed.call, failed.path) + ".");
  }
}

// Runs DbOpen with the engine's messages held back; returns DbLastError.
int32_t TryOpen(const std::string& file, const std::string& password) {
  HoldMessages() = true;
  const int32_t opened = DbOpen(console::EngineFileName(file), password);
  HoldMessages() = false;
  return opened == 1 ? 0 : DbLastError();
}

[[noreturn]] void FailToOpen(const std::string& file, int32_t error) {
  switch (error) {
    case kDbWrongPassword:
      throw console::UserError(
          "Wrong password for " + file +
          ": type the right one on a terminal, or give a file that holds it with --password-file.");
    case kDbNotADatabase:
      throw console::UserError(file + " is not a database file (its first line is no password fingerprint).");
    case kDbEmptyFile:
      throw console::UserError(file + " is empty, not a database file.");
    default:
      throw console::UserError("Cannot read " + file + ": " + recorddb::CauseInEnglish(error) +
                               console::FailedCallText(DbLastStatus().call(), DbLastStatus().path()) + ".");
  }
}

}  // namespace

void InstallMessagePrinter() {
  DbSetMessageHandler([](const DbMessage& message) {
    if (HoldMessages()) return;
    std::cerr << "recorddb: " << console::ToShown(message.title, false) << ' '
              << OneLine(console::ToShown(message.text, false)) << std::endl;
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
        throw console::UserError("The two passwords typed differ.");
      }
    }
  }
  if (typed.find('\0') != std::string::npos) {
    Wipe(typed);
    throw console::UserError("A password cannot hold a NUL byte.");
  }
  std::string stored = console::ToStored(typed, "password");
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
    password = console::ToStored(typed, "password");
    Wipe(typed);
  }
  if (!recorddb::FingerprintCoversWhole(password)) {
    Wipe(password);
    throw console::UserError(
        "A database password can have at most 8 characters, all of them ASCII: the file's fingerprint checks no "
        "more, so a longer or non-ASCII password could be mistaken for another one.");
  }
  return password;
}

std::string OpenDatabase(const std::string& file, const std::string& passwordFile, PasswordCheck check) {
  switch (Look(file)) {
    case Found::kNothing:
      throw console::UserError("There is no database file " + file + ".");
    case Found::kFolder:
      throw console::UserError(file + " is a folder, not a database file.");
    case Found::kOther: break;
  }
  // The password is asked for before the lock is taken, so that a prompt
  // left unanswered holds up no other command on the file.
  std::string password;
  bool needsPassword = true;
  if (passwordFile.empty() && CanPromptForPassword()) {
    const int32_t error = TryOpen(file, "");
    if (error != 0 && error != kDbWrongPassword) FailToOpen(file, error);
    needsPassword = error == kDbWrongPassword;
    if (needsPassword) password = ObtainPassword("", "Password for " + file + ": ", false);
  } else {
    password = ObtainPassword(passwordFile, "", false);
  }
  Lock(file);
  int32_t error = TryOpen(file, password);
  // Changed to need one meanwhile: the empty password no longer fits.
  if (error == kDbWrongPassword && !needsPassword) {
    password = ObtainPassword("", "Password for " + file + ": ", false);
    error = TryOpen(file, password);
  }
  if (error != 0) FailToOpen(file, error);
  if (!recorddb::FingerprintCoversWhole(password)) {
    const std::string why = "The password of " + file +
                            " cannot be verified: the file's fingerprint checks only up to 8 ASCII characters, so a "
                            "wrong password that agrees with it opens the file too";
    if (check == PasswordCheck::kRefuse) {
      throw console::UserError(why +
                               ", and saving under it would damage the file; give --unverifiable-password to save "
                               "anyway.");
    }
    std::cerr << "recorddb: Warning: " << why << " and shows garbled text." << std::endl;
  }
  return password;
}

#ifndef _WIN32
namespace {

// The owner and group of the file that file names (through links), as the
// environment's open sees them; nullopt when it cannot be opened.
std::optional<recorddb::fs::FileAttributes> OwnerOf(const std::string& file) {
  recorddb::fs::FileAttributes attributes;
  int error = 0;
  if (!recorddb::Env::Default().OpenForReading(console::EngineFileName(file), attributes, error,
                                               recorddb::fs::Links::kFollow)) {
    return std::nullopt;
  }
  return attributes;
}

// Says after a save what of the file's owner and group the system did not
// let the save keep.
void ReportOwnerChange(const std::string& file, const std::optional<recorddb::fs::FileAttributes>& before) {
  const std::optional<recorddb::fs::FileAttributes> after = before ? OwnerOf(file) : std::nullopt;
  if (!after) return;
  if (after->owner != before->owner) {
    std::cerr << "recorddb: " << file << " now belongs to you: the system did not allow keeping its owner."
              << std::endl;
  } else if (after->group != before->group) {
    std::cerr << "recorddb: " << file << " now belongs to your group: the system did not allow keeping its group."
              << std::endl;
  }
}

}  // namespace
#endif

void SaveDatabase(const std::string& file, SaveKind kind) {
  Lock(file);
#ifndef _WIN32
  const std::optional<recorddb::fs::FileAttributes> before = kind == SaveKind::kNewFile ? std::nullopt : OwnerOf(file);
#endif
  if ((kind == SaveKind::kNewFile ? DbSaveNew() : DbSave()) == 0) {
    if (DbLastError() == kDbSaveUnconfirmed) {
      throw console::UserError(file +
                               " holds the new content, but the system could not confirm that it is on disk; do not "
                               "repeat the command, check the file instead.");
    }
    if (kind == SaveKind::kNewFile && DbLastError() == EEXIST) {
      throw console::UserError(file + " already exists (it was made meanwhile); give --force to replace it.");
    }
    throw console::UserError("Cannot save " + file + ": " + recorddb::CauseInEnglish(DbLastError()) +
                             console::FailedCallText(DbLastStatus().call(), DbLastStatus().path()) + ".");
  }
#ifndef _WIN32
  ReportOwnerChange(file, before);
#endif
}

void RefuseToOverwrite(const std::string& file, bool force) {
  switch (Look(file)) {
    case Found::kNothing: return;
    case Found::kFolder:
      throw console::UserError(file + " is a folder; give the name of a file to create.");
    case Found::kOther: break;
  }
  if (!force) throw console::UserError(file + " already exists; give --force to replace it.");
}

}  // namespace tools
