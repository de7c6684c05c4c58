// SPDX-License-Identifier: Apache-2.0
// Commands that read and change records: show one, set a field, append or
// insert one with its values in field order, delete one.
#include <iostream>
#include <memory>

#include "commands.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "counted.hpp"
#include "database_change.hpp"
#include "database_session.hpp"
#include "record_arguments.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/tsv_json_export.hpp"

namespace tools {

namespace {

// One set of variables for the five record commands, each using a part of it. record and field
// stay text until the callback, since checking them needs the open database: the record count for
// one, the field names for the other.
struct RecordOptions {
  DatabaseOptions database;
  std::string record;
  std::string field;
  std::string value;
  std::vector<std::string> values;
  bool raw = false;
};

// A value to show on a terminal: its CR LF line breaks as plain LF.
std::string ForTerminal(std::string value, bool raw) {
  // With --raw the bytes must come out exactly as stored, CR included.
  if (raw) return value;
  // Erases only the CR, after which at points to the LF, and the search goes on behind it. In
  // "a\r\nb" the pair is found at 1, the value becomes "a\nb" and the next search starts at 2. A
  // CR with no LF after it is kept.
  for (size_t at = value.find("\r\n"); at != std::string::npos; at = value.find("\r\n", at + 1)) {
    value.erase(at, 1);
  }
  return value;
}

// Fills fields 1.. of the current record with values, checked first.
void SetValues(const std::vector<std::string>& values) {
  // Fewer values than fields are allowed, and the fields left over are not touched. More values
  // than fields are refused before any field is set: 4 values for 3 fields throw.
  const int32_t fields = DbFieldCount();
  if (values.size() > static_cast<size_t>(fields)) {
    throw console::UserError(std::to_string(values.size()) + " values were given, but the database has " +
                             Counted(fields, "field") + ".");
  }
  // All values are converted before the first is stored, so a value that fails to convert leaves
  // the record's fields as they were and not half filled.
  std::vector<std::string> stored;
  for (const std::string& value : values) stored.push_back(console::ToStored(value, "value"));
  // The list counts from 0 and fields count from 1, so values[0] goes into field 1.
  for (size_t i = 0; i < stored.size(); ++i) DbSetField(static_cast<int32_t>(i) + 1, stored[i]);
}

// With FIELD it prints the bare value, which suits scripts; without it, one "name: value" line for
// each field.
void AddGet(CLI::App& app) {
  auto options = std::make_shared<RecordOptions>();
  CLI::App* command =
      AddDatabaseCommand(app, "get", "Show a record's fields, or the value of one field", options->database);
  command->add_option("RECORD", options->record, "The record's number")->required();
  command->add_option("FIELD", options->field, "Only this field (a number or a name)");
  command->add_flag("--raw", options->raw, "Show the bytes as stored, without conversion to UTF-8");
  command->callback([options] {
    OpenDatabase(options->database.file, options->database.passwordFile);
    const int32_t record = RecordArgument(options->record, DbRecordCount());
    if (!options->field.empty()) {
      const int32_t field = FieldArgument(options->field);
      // DbGetField takes no record number and reads from the current record, so the record must be
      // selected first.
      DbSelectRecord(record);
      std::cout << ForTerminal(console::ToShown(DbGetField(field), options->raw), options->raw) << '\n';
      return;
    }
    // ReadRecord is given raw and returns values ready to show, so only the line breaks are still
    // adapted below. The field names come straight from the engine and need ToShown here.
    const std::vector<std::string> values = ReadRecord(record, options->raw);
    for (size_t i = 0; i < values.size(); ++i) {
      std::cout << console::ToShown(DbFieldName(static_cast<int32_t>(i) + 1), options->raw) << ": "
                << ForTerminal(values[i], options->raw) << '\n';
    }
  });
}

void AddSet(CLI::App& app) {
  auto options = std::make_shared<RecordOptions>();
  CLI::App* command =
      AddChangeCommand(app, "set", "Set one field of a record; a line break in VALUE is kept", options->database);
  command->add_option("RECORD", options->record, "The record's number")->required();
  command->add_option("FIELD", options->field, "The field's number or name")->required();
  command->add_option("VALUE", options->value, "The new value")->required();
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      // Both arguments are resolved and the value is converted before the record is selected and
      // written, so a mistake in any of them throws while the database is still unchanged.
      const int32_t record = RecordArgument(options->record, DbRecordCount());
      const int32_t field = FieldArgument(options->field);
      const std::string value = console::ToStored(options->value, "value");
      DbSelectRecord(record);
      DbSetField(field, value);
      return "Set field " + std::to_string(field) + " (" + ShownFieldName(field) + ") of record " +
             std::to_string(record) + ".";
    });
  });
}

void AddAppend(CLI::App& app) {
  auto options = std::make_shared<RecordOptions>();
  CLI::App* command =
      AddChangeCommand(app, "append",
                         "Add a record after the last one; values in field order, missing ones empty (put -- before "
                         "values that begin with -)",
                         options->database);
  // Not required: without any VALUE the command appends a record whose fields are all empty.
  command->add_option("VALUE", options->values, "The values of fields 1, 2, ...");
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      // Makes the new record the current one, which the next two lines rely on: SetValues writes
      // to the current record, and DbCurrentRecord gives its number for the message.
      DbAppendRecord();
      SetValues(options->values);
      return "Appended record " + std::to_string(DbCurrentRecord()) + ".";
    });
  });
}

void AddInsert(CLI::App& app) {
  auto options = std::make_shared<RecordOptions>();
  CLI::App* command = AddChangeCommand(
      app, "insert", "Insert a record before record RECORD, which moves one place on; values in field order",
      options->database);
  command->add_option("RECORD", options->record, "The new record's number, 1 to the record count + 1")->required();
  command->add_option("VALUE", options->values, "The values of fields 1, 2, ...");
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      // Read before the insertion, because the range of RECORD and the choice below depend on the
      // old count.
      const int32_t last = DbRecordCount();
      const int32_t record = NewRecordArgument(options->record, last);
      // A place after the last record is passed to the engine as -1. With 5 records, RECORD 6
      // becomes -1, while 1 to 5 are passed as they are. The message still names the number the
      // user gave.
      DbInsertRecord(record > last ? -1 : record);
      SetValues(options->values);
      return "Inserted record " + std::to_string(record) + ".";
    });
  });
}

void AddDelete(CLI::App& app) {
  auto options = std::make_shared<RecordOptions>();
  CLI::App* command =
      AddChangeCommand(app, "delete", "Delete a record; the records after it move one place back", options->database);
  command->add_option("RECORD", options->record, "The record's number")->required();
  command->callback([options] {
    ChangeDatabase(options->database, [&options](const std::string&) {
      const int32_t record = RecordArgument(options->record, DbRecordCount());
      // DbDeleteRecord takes no number and deletes the current record, so this selection decides
      // which one goes.
      DbSelectRecord(record);
      DbDeleteRecord();
      // Counted again after the deletion, so the message gives what is left. Only a count of 1
      // takes "remains"; 0 takes "remain" like the larger counts.
      const int32_t left = DbRecordCount();
      return "Deleted record " + std::to_string(record) + "; " + Counted(left, "record") +
             (left == 1 ? " remains." : " remain.");
    });
  });
}

}  // namespace

void AddRecordCommands(CLI::App& app) {
  AddGet(app);
  AddSet(app);
  AddAppend(app);
  AddInsert(app);
  AddDelete(app);
}

}  // namespace tools
