// SPDX-License-Identifier: Apache-2.0
// The subcommands of recorddb. Each Add function puts a group of them on the
// program's command line; their callbacks run the command and throw
// UserError for anything the user must correct.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace tools {

// The database file and how its password is obtained, shared by the commands
// that open one.
struct DatabaseOptions {
  std::string file;
  std::string passwordFile;
  // Save under a password that the file's fingerprint cannot check whole.
  bool unverifiablePassword = false;
};

// Adds the subcommand `name` to app with the FILE argument and the
// --password-file option, read into options, and returns it.
CLI::App* AddDatabaseCommand(CLI::App& app, const std::string& name, const std::string& description,
                             DatabaseOptions& options);

// As AddDatabaseCommand, for a command that saves the file: adds
// --unverifiable-password too.
CLI::App* AddChangeCommand(CLI::App& app, const std::string& name, const std::string& description,
                           DatabaseOptions& options);

// create, info, passwd.
void AddDatabaseCommands(CLI::App& app);

// add-field, rename-field, remove-field.
void AddFieldCommands(CLI::App& app);

// get, set, append, insert, delete.
void AddRecordCommands(CLI::App& app);

// find, sort.
void AddSearchCommands(CLI::App& app);

// export.
void AddExportCommand(CLI::App& app);

// import-idioms.
void AddImportCommand(CLI::App& app);

}  // namespace tools
