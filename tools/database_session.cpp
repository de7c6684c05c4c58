// The engine reports a missing file and a wrong password through its message
// handler; while a file is opened the message is kept and becomes the
// command's error. On a terminal a first attempt with the empty password tells
// whether a file needs a password at all, so unprotected files are never
// prompted for.
#include "tools/database_session.hpp"

#include <iostream>
#include <system_error>

#include "recorddb/recorddb.hpp"
#include "tools/file_names.hpp"
#include "tools/password_input.hpp"
#include "tools/text_conversion.hpp"
#include "tools/user_error.hpp"

namespace tools {

namespace {

// The engine's messages: printed, or kept as the last one while an open is tried.
struct MessageState {
  bool keep = false;
  std::string last;
};

MessageState& Messages() {
  static MessageState state;
  return state;
}

std::string OneLine(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, " ");
  }
  return text;
}

// Runs DbOpen; returns its result and the message the engine showed, if any,
// instead of printing it.
std::pair<int32_t, std::string> TryOpen(const std::string& file, const std::string& password) {
  Messages().keep = true;
  Messages().last.clear();
  const int32_t opened = DbOpen(EngineFileName(file), password);
  Messages().keep = false;
  return {opened, Messages().last};
}

}  // namespace

void InstallMessagePrinter() {
  DbSetMessageHandler([](const DbMessage& message) {
    const std::string text = ToShown(message.title, false) + ' ' + OneLine(ToShown(message.text, false));
    if (Messages().keep) {
      Messages().last = text;
    } else {
      std::cerr << "recorddb: " << text << std::endl;
    }
  });
}

std::string ObtainPassword(const std::string& passwordFile, const std::string& prompt, bool confirm) {
  std::string typed;
  if (!passwordFile.empty()) {
    typed = ReadPasswordFile(passwordFile);
  } else if (CanPromptForPassword()) {
    typed = PromptForPassword(prompt);
    if (confirm && PromptForPassword("Type it again: ") != typed) {
      throw UserError("The two passwords typed differ.");
    }
  }
  if (typed.find('\0') != std::string::npos) throw UserError("A password cannot hold a NUL byte.");
  return ToStored(typed, "password");
}

std::string OpenDatabase(const std::string& file, const std::string& passwordFile) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(file), error);
  if (!std::filesystem::exists(status)) throw UserError("There is no database file " + file + ".");
  if (std::filesystem::is_directory(status)) throw UserError(file + " is a folder, not a database file.");

  std::string password;
  if (passwordFile.empty() && CanPromptForPassword()) {
    const auto [opened, message] = TryOpen(file, "");
    if (opened) return password;
    if (message.empty()) throw UserError(file + " is empty or cannot be read.");
    password = ObtainPassword("", "Password for " + file + ": ", false);
  } else {
    password = ObtainPassword(passwordFile, "", false);
  }
  const auto [opened, message] = TryOpen(file, password);
  if (opened) return password;
  if (!message.empty()) throw UserError(file + ": " + message);
  throw UserError(file + " is empty or cannot be read.");
}

void SaveDatabase(const std::string& file) {
  if (DbSave() == 0) {
    throw UserError("Cannot save " + file + ": the folder is not writable, or a value cannot be stored in the file.");
  }
}

void RefuseToOverwrite(const std::string& file, bool force) {
  std::error_code error;
  if (!force && std::filesystem::exists(std::filesystem::status(NativePath(file), error))) {
    throw UserError(file + " already exists; give --force to replace it.");
  }
}

}  // namespace tools
