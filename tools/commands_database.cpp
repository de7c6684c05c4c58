// SPDX-License-Identifier: Apache-2.0
// Commands on a database as a whole: create one, describe one, change its
// password.
#include <iostream>
#include <memory>

#include "commands.hpp"
#include "console/file_names.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "counted.hpp"
#include "database_change.hpp"
#include "database_session.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/password_input.hpp"

namespace tools {

// CLI11 writes the parsed values into options by reference, so the caller must keep options alive
// at the same address until the command line is parsed and the callback has run. The commands in
// this program do that with a shared_ptr that their callback captures. The returned command is
// where the caller adds its own options and its callback.
CLI::App* AddDatabaseCommand(CLI::App& app, const std::string& name, const std::string& description,
                             DatabaseOptions& options) {
  CLI::App* command = app.add_subcommand(name, description);
  // CLI11 fills positional arguments in the order in which they were added. FILE is added here,
  // before the caller can add any, so it comes first in each command built on this function.
  command->add_option("FILE", options.file, "The database file")->required();
  command->add_option("--password-file", options.passwordFile,
                      "Read the password from the first line of this file (default: ask on a terminal, else empty)");
  return command;
}

CLI::App* AddChangeCommand(CLI::App& app, const std::string& name, const std::string& description,
                           DatabaseOptions& options) {
  CLI::App* command = AddDatabaseCommand(app, name, description, options);
  command->add_flag("--unverifiable-password", options.unverifiablePassword,
                    "Save even under a password that the file's fingerprint cannot check whole (more than 8 "
                    "characters, or not ASCII): a wrong one would damage the file");
  return command;
}

namespace {

// Builds the new database in memory and saves it at the end, with no ChangeDatabase, because there
// is no existing file to open. The existing-file check, the names and the password all come before
// DbCreate, so a UserError from any of them leaves nothing created.
void AddCreate(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    std::vector<std::string> names;
    bool force = false;
  };
  // AddCreate returns before the command line is parsed. The callback holds a copy of this
  // pointer, which keeps the option variables alive until it runs.
  auto options = std::make_shared<Options>();
  CLI::App* command =
      AddDatabaseCommand(app, "create",
                         "Create a database file with the given fields and no records; its password is asked for on a "
                         "terminal, read with --password-file, or empty",
                         options->database);
  command->add_option("NAME", options->names, "Field names, as separate arguments or separated by commas")->required();
  command->add_flag("--force", options->force, "Replace FILE if it exists");
  command->callback([options] {
    // Done before the password is asked for, so a user who forgot --force is not made to type one
    // in vain.
    RefuseToOverwrite(options->database.file, options->force);
    std::string names;
    // Joins the arguments into the single comma-separated list that DbCreate takes: the arguments
    // "a,b" and "c" become "a,b,c". A comma inside an argument therefore separates names and
    // cannot be part of one.
    for (const std::string& name : options->names) {
      if (name.find_first_of("\r\n") != std::string::npos) {
        throw console::UserError("A field name cannot hold a line break.");
      }
      if (!names.empty()) names += ',';
      names += name;
    }
    const std::string password =
        ObtainNewPassword(options->database.passwordFile, "Password for the new database (empty for none): ",
                          "to create a file without a password, leave out --password-file");
    // The Db functions take no handle: they work on one current database, which DbCreate sets up
    // here. SaveDatabase and DbFieldCount below depend on it, so this call must stay ahead of
    // them.
    DbCreate(console::EngineFileName(options->database.file), console::ToStored(names, "field names"), password);
    SaveDatabase(options->database.file, options->force ? SaveKind::kReplace : SaveKind::kNewFile);
    // The count comes from the engine and not from options->names, because one argument may hold
    // several names: "a,b" and "c" are two arguments but three fields.
    std::cout << "Created " << options->database.file << " with " << Counted(DbFieldCount(), "field")
              << (password.empty() ? "" : ", protected by a password") << ".\n";
  });
}

// Opens the file with OpenDatabase and never saves, which is why it is built with
// AddDatabaseCommand and has no --unverifiable-password option.
void AddInfo(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    bool raw = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddDatabaseCommand(app, "info", "Show the number of records and the fields with their numbers",
                                         options->database);
  command->add_flag("--raw", options->raw, "Show field names as stored, without conversion to UTF-8");
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t fields = DbFieldCount();
    std::cout << "File: " << options->database.file << "\nRecords: " << DbRecordCount() << "\nFields: " << fields
              << '\n';
    // Fields are numbered from 1 to the count inclusive, so the loop does not start at 0. The
    // printed numbers are the ones that the other commands accept as FIELD.
    for (int32_t field = 1; field <= fields; ++field) {
      std::cout << "  " << field << '\t' << console::ToShown(DbFieldName(field), options->raw) << '\n';
    }
  });
}

void AddPasswd(CLI::App& app) {
  struct Options {
    DatabaseOptions database;
    std::string newPasswordFile;
    bool removePassword = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddChangeCommand(
      app, "passwd",
      "Change the password of a database file; the new one is asked for twice on a terminal, read with "
      "--new-password-file, or removed with --remove-password",
      options->database);
  command->add_option("--new-password-file", options->newPasswordFile,
                      "Read the new password from the first line of this file");
  // Giving both options is rejected by CLI11 while parsing, so the callback need not choose
  // between them. The other option is looked up by its name here, so it must have been added
  // before this line.
  command->add_flag("--remove-password", options->removePassword, "Remove the password: store the file plain")
      ->excludes("--new-password-file");
  command->callback([options] {
    // With neither option and no terminal there is nowhere to get a new password from. This is
    // found out before ChangeDatabase is called, so the user is told at once.
    if (!options->removePassword && options->newPasswordFile.empty() && !CanPromptForPassword()) {
      throw console::UserError("Give the new password with --new-password-file, or --remove-password to remove it.");
    }
    // The lambda refers to the callback's own shared_ptr, so it may only be called while the
    // callback is still running. Its parameter is the present password, which DbChangePassword
    // needs beside the new one, and it returns the sentence that reports the change.
    ChangeDatabase(options->database, [&options](const std::string& old) {
      // Empty means no password, whether it comes from --remove-password or from an empty answer
      // at the prompt. The message below goes by this value and not by the flag, so both cases
      // report a removal.
      const std::string fresh =
          options->removePassword
              ? std::string()
              : ObtainNewPassword(options->newPasswordFile, "New password (empty for none): ",
                                  "to remove the password, give --remove-password instead");
      const std::string& file = options->database.file;
      // A result of 0 means failure. Throwing here keeps the success message from being returned.
      if (DbChangePassword(old, fresh) == 0) throw console::UserError("The password of " + file + " was not changed.");
      return (fresh.empty() ? "Removed the password of " : "Changed the password of ") + file + ".";
    });
  });
}

}  // namespace

void AddDatabaseCommands(CLI::App& app) {
  AddCreate(app);
  AddInfo(app);
  AddPasswd(app);
}

}  // namespace tools
