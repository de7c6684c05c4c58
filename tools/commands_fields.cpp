// Commands that change the fields of a database: add one at the end, rename
// one, remove one from every record.
#include <iostream>
#include <memory>

#include "recorddb/recorddb.hpp"
#include "tools/commands.hpp"
#include "tools/database_session.hpp"
#include "tools/record_arguments.hpp"
#include "tools/text_conversion.hpp"
#include "tools/user_error.hpp"

namespace tools {

namespace {

struct FieldOptions {
  DatabaseOptions database;
  std::string field;
  std::string name;
};

std::string StoredFieldName(const std::string& name) {
  if (name.find_first_of("\r\n") != std::string::npos) throw UserError("A field name cannot hold a line break.");
  return ToStored(name, "field name");
}

void AddAddField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command = app.add_subcommand("add-field", "Add a field after the last one, empty in every record");
  AddDatabaseOptions(*command, options->database);
  command->add_option("NAME", options->name, "The new field's name")->required();
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    DbAddField(StoredFieldName(options->name));
    SaveDatabase(options->database.file);
    std::cout << "Added field " << DbFieldCount() << " (" << options->name << ").\n";
  });
}

void AddRenameField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command = app.add_subcommand("rename-field", "Give a field a new name");
  AddDatabaseOptions(*command, options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->add_option("NAME", options->name, "Its new name")->required();
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t field = FieldArgument(options->field);
    DbSetFieldName(field, StoredFieldName(options->name));
    SaveDatabase(options->database.file);
    std::cout << "Renamed field " << field << " to " << options->name << ".\n";
  });
}

void AddRemoveField(CLI::App& app) {
  auto options = std::make_shared<FieldOptions>();
  CLI::App* command = app.add_subcommand("remove-field", "Remove a field and its value from every record");
  AddDatabaseOptions(*command, options->database);
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t field = FieldArgument(options->field);
    if (DbFieldCount() == 1) throw UserError("A database keeps at least one field; this is its only one.");
    const std::string name = ShownFieldName(field);
    DbRemoveField(field);
    SaveDatabase(options->database.file);
    std::cout << "Removed field " << field << " (" << name << ").\n";
  });
}

}  // namespace

void AddFieldCommands(CLI::App& app) {
  AddAddField(app);
  AddRenameField(app);
  AddRemoveField(app);
}

}  // namespace tools
