// SPDX-License-Identifier: Apache-2.0
// The engine's public functions: each takes its arguments up to their first
// NUL and forwards to the one process-wide Engine.
#include "recorddb/recorddb.hpp"

#include "config/version.hpp"
#include "recorddb/engine.hpp"
#include "runtime/bytes.hpp"
#include "scrambler.hpp"

namespace {

// Built on the first call and shared by every function below, so the open database, current record
// and last error are common to all callers in the process.
recorddb::Engine& TheEngine() {
  static recorddb::Engine engine;
  return engine;
}

// Cutting here means that a value with a NUL inside is shortened rather than refused, as
// RecordTable::Store would do with the whole line. The result is a view into the caller's text,
// not a copy.
std::string_view Arg(std::string_view text) { return runtime::UpToNul(text); }

}  // namespace

void DbSetMessageHandler(std::function<void(const DbMessage&)> handler) {
  TheEngine().SetMessageHandler(std::move(handler));
}

int32_t DbIsOpen() { return TheEngine().IsOpen(); }
int32_t DbRecordCount() { return TheEngine().RecordCount(); }
int32_t DbFieldCount() { return TheEngine().FieldCount(); }
int32_t DbCurrentRecord() { return TheEngine().CurrentRecord(); }
void DbSelectRecord(int32_t record) { TheEngine().SelectRecord(record); }
void DbNextRecord() { TheEngine().NextRecord(); }
void DbPreviousRecord() { TheEngine().PreviousRecord(); }
std::string DbGetField(int32_t field) { return TheEngine().GetField(field); }
std::string DbFieldName(int32_t field) { return TheEngine().FieldName(field); }
// Unlike DbGetField this returns a view, not a copy. RecordTable drops its columns on every
// change, so the view should not be kept across an edit.
std::string_view DbFieldColumn(int32_t field) { return TheEngine().FieldColumnBytes(field); }

int32_t DbOpen(std::string_view fileName, std::string_view password) {
  // The password is cut at its first NUL too, here as in DbCreate and DbChangePassword, so the
  // same text gives the same key in all three.
  return TheEngine().Open(Arg(fileName), Arg(password));
}
int32_t DbSave() { return TheEngine().Save(); }
int32_t DbSaveNew() { return TheEngine().SaveNew(); }
int32_t DbLastError() { return TheEngine().LastError(); }

// Returned by reference; a caller that wants to keep one failure while making further calls should
// copy it.
const recorddb::Status& DbLastStatus() { return TheEngine().LastStatus(); }
// Works on its arguments alone and needs no open database. Calling it again with the same key
// turns the result back into the line.
std::string DbScrambleLine(std::string_view key, std::string_view line) {
  return recorddb::ScrambleLine(Arg(key), Arg(line));
}

int32_t DbQuery(int32_t field, std::string_view text, int32_t flags) {
  // Only the text is cut; field and flags go on as given, so any range check on them is left to
  // the engine.
  return TheEngine().Query(field, Arg(text), flags);
}
int32_t DbFindNext() { return TheEngine().FindNext(); }

int32_t DbCreate(std::string_view fileName, std::string_view fieldNames, std::string_view password) {
  return TheEngine().Create(Arg(fileName), Arg(fieldNames), Arg(password));
}
int32_t DbAddField(std::string_view name) { return TheEngine().AddField(Arg(name)); }
int32_t DbSetFieldName(int32_t field, std::string_view name) { return TheEngine().SetFieldName(field, Arg(name)); }
int32_t DbRemoveField(int32_t field) { return TheEngine().RemoveField(field); }
int32_t DbSetField(int32_t field, std::string_view value) { return TheEngine().SetField(field, Arg(value)); }
int32_t DbAppendRecord() { return TheEngine().AppendRecord(); }
int32_t DbInsertRecord(int32_t record) { return TheEngine().InsertRecord(record); }
int32_t DbDeleteRecord() { return TheEngine().DeleteRecord(); }
int32_t DbChangePassword(std::string_view oldPassword, std::string_view newPassword) {
  return TheEngine().ChangePassword(Arg(oldPassword), Arg(newPassword));
}
int32_t DbClose() { return TheEngine().Close(); }

std::string DbAboutText() {
  // The pieces are joined at compile time, so both macros must expand to string literals.
  return "recorddb " CHENGYU_VERSION "\r\n"
         "A record database engine for the Chengyu idiom dictionary\r\n" CHENGYU_SITE_URL;
}

int32_t DbSortText(int32_t field, int32_t flags) { return TheEngine().SortText(field, flags); }
int32_t DbSortNumber(int32_t field, int32_t flags, int32_t kind) {
  return TheEngine().SortNumber(field, flags, kind);
}
