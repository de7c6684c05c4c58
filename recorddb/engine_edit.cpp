// SPDX-License-Identifier: Apache-2.0
// Editing: creating a database in memory, changing fields and records, the
// password, and closing. Nothing here touches the file; DbSave does.
#include <openssl/crypto.h>

#include <algorithm>

#include "line_format.hpp"
#include "recorddb/engine.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

// Edits go through the cursor current_, a line index into the table: 0 is the header row of field
// names, records start at 1, and -1 means no line is selected. Field edits split a line, change
// one piece and join it again, relying on fieldCount_ to match the lines. On a closed engine only
// Create has an effect, as it opens the engine itself.
constexpr const char* kWrongOldPasswordTitle = "\xB3\xF6\xB4\xED";        // 出错
constexpr const char* kWrongOldPassword = "\xBE\xC9\xC3\xDC\xC2\xEB\xB2\xBB\xD5\xFD\xC8\xB7";  // 旧密码不正确

// Three fields need two separators; the clamp keeps a count of 0 from wrapping to a huge size_t.
std::string EmptyRecord(int32_t fieldCount) {
  return std::string(static_cast<size_t>(std::max(fieldCount - 1, 0)), kFieldSeparator);
}

}  // namespace

int32_t Engine::Create(std::string_view fileName, std::string_view fieldNames, std::string_view password) {
  Prepare();
  fileName_ = fileName;
  SetPassword(password);
  saveBlocked_ = false;
  table_.Clear();
  table_.Append(runtime::ReplaceAll(fieldNames, ",", {&kFieldSeparator, 1}));
  // Needs open_ and the header line set first; it stores fieldCount_, 2 for "id,name".
  FieldCount();
  current_ = 0;
  return 0;
}

int32_t Engine::AddField(std::string_view name) {
  if (!open_ || !StorableValue(name)) return 0;
  const bool added = table_.RewriteEach([](std::string_view line, std::string& out) {
    out.append(line).push_back(kFieldSeparator);
  });
  if (!added) return 0;
  // Raised before the naming, because SetField refuses a field beyond fieldCount_.
  ++fieldCount_;
  return SetFieldName(fieldCount_, name);
}

int32_t Engine::SetFieldName(int32_t field, std::string_view name) {
  if (!open_) return 0;
  const int32_t remembered = CurrentRecord();
  SelectRecord(0);
  SetField(field, name);
  SelectRecord(remembered);
  return 0;
}

int32_t Engine::SetField(int32_t field, std::string_view value) {
  if (!open_ || current_ < 0 || field < 1 || field > fieldCount_ || !StorableValue(value)) return 0;
  const auto line = static_cast<size_t>(current_);
  const std::string stored = EncodeValue(value);
  // The pieces are views, so stored must outlive the join below.
  std::vector<std::string_view> fields = SplitFields(table_.Line(line), fieldCount_);
  fields[static_cast<size_t>(field - 1)] = stored;
  table_.Replace(line, JoinFields(fields));
  return 0;
}

int32_t Engine::RemoveField(int32_t field) {
  if (!open_) return 0;
  const int32_t remembered = CurrentRecord();
  // Lines are split by the old fieldCount_, so the recount waits until all are rewritten. An
  // out-of-range field removes nothing.
  table_.RewriteEach([&](std::string_view line, std::string& out) {
    std::vector<std::string_view> fields = SplitFields(line, fieldCount_);
    if (field >= 1 && field <= fieldCount_) fields.erase(fields.begin() + (field - 1));
    out = JoinFields(fields);
  });
  FieldCount();
  SelectRecord(remembered);
  return 0;
}

int32_t Engine::AppendRecord() {
  if (!open_) return 0;
  if (!table_.Append(EmptyRecord(fieldCount_))) return 0;
  current_ = static_cast<int64_t>(table_.Size()) - 1;
  return 0;
}

int32_t Engine::InsertRecord(int32_t record) {
  if (!open_) return 0;
  if (record == -1) return AppendRecord();
  // One past the last record is refused too; only -1 appends.
  if (record < 1 || record > RecordCount()) return 0;
  if (!table_.Insert(static_cast<size_t>(record), EmptyRecord(fieldCount_))) return 0;
  current_ = record;
  return 0;
}

int32_t Engine::DeleteRecord() {
  if (!open_ || current_ < 1) return 0;
  table_.Erase(static_cast<size_t>(current_));
  // The record before becomes current; after deleting record 1 that is the header row.
  --current_;
  return 0;
}

int32_t Engine::ChangePassword(std::string_view oldPassword, std::string_view newPassword) {
  if (!open_) return 0;
  if (oldPassword != password_) {
    Show(kWrongOldPasswordTitle, kWrongOldPassword, true);
    return 0;
  }
  SetPassword(newPassword);
  return 1;
}

int32_t Engine::Close() {
  if (!open_) return 0;
  table_.Clear();
  current_ = -1;
  open_ = false;
  // A later failed open must find no file to save over, nor a password.
  fileName_.clear();
  loadedName_.clear();
  SetPassword({});
  return 0;
}

void Engine::SetPassword(std::string_view password) {
  // Wiped before the assignment, which may free the old buffer or leave its tail. The argument
  // must therefore not view password_ itself.
  OPENSSL_cleanse(password_.data(), password_.size());
  password_ = password;
}

}  // namespace recorddb
