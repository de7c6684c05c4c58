// SPDX-License-Identifier: Apache-2.0
// Commands that change the fields of a database: add one at the end, rename
// one, remove one from every record.
#include <memory>

#include "commands.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "database_change.hpp"
#include "record_arguments.hpp"
#include "recorddb/recorddb.hpp"

namespace tools {

namespace {

// Shared by the three commands below. Each fills only what it has arguments for: add-field leaves
// field empty, and remove-field leaves name empty.
struct FieldOptions {
  DatabaseOptions database;
  std::string field;
  std::string name;
};

// Refuses CR and LF anywhere in the name, then converts it to the stored encoding. Both callers
// use the result as an argument of the engine call, so a throw here comes before the engine has
// changed anything.
std::string StoredFieldName(const std::string& name) {
  if (name.find_first_of("\r\n") != std::string::npos) {
    throw console::UserError("A field name cannot hold a line break.");
  }
  return console::ToStored(name, "field name");
}

void AddAddField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command =
      AddChangeCommand(app, "add-field", "Add a field after the last one, empty in every record", options->database);
  command->add_option("NAME", options->name, "The new field's name")->required();
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      DbAddField(StoredFieldName(options->name));
      // The new field is the last one, so the count read after adding is its number: a database
      // that had 3 fields reports field 4.
      return "Added field " + std::to_string(DbFieldCount()) + " (" + options->name + ").";
    });
  });
}

void AddRenameField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command = AddChangeCommand(app, "rename-field", "Give a field a new name", options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->add_option("NAME", options->name, "Its new name")->required();
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      // FIELD may be a name, which can only be looked up in an open database. The argument is
      // therefore resolved inside the change and not before it.
      const int32_t field = FieldArgument(options->field);
      DbSetFieldName(field, StoredFieldName(options->name));
      return "Renamed field " + std::to_string(field) + " to " + options->name + ".";
    });
  });
}

void AddRemoveField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command =
      AddChangeCommand(app, "remove-field", "Remove a field and its value from every record", options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      const int32_t field = FieldArgument(options->field);
      // Comes after FieldArgument, so a FIELD that does not exist is reported as such even when
      // the database has a single field.
      if (DbFieldCount() == 1) throw console::UserError("A database keeps at least one field; this is its only one.");
      // Read before the removal, because afterwards the number no longer stands for this field.
      // With 3 fields, removing field 2 leaves only numbers 1 and 2, and 2 is then the former
      // field 3.
      const std::string name = ShownFieldName(field);
      DbRemoveField(field);
      return "Removed field " + std::to_string(field) + " (" + name + ").";
    });
  });
}

}  // namespace

void AddFieldCommands(CLI::App& app) {
  AddAddField(app);
  AddRenameField(app);
  AddRemoveField(app);
}

}  // namespace tools
