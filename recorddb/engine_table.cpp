// SPDX-License-Identifier: Apache-2.0
// The record table and its cursor: selection, stepping and field reads.
#include <cstdio>
#include <utility>

#include "line_format.hpp"
#include "recorddb/engine.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

void WriteToStderr(const DbMessage& message) {
  std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
}

}  // namespace

Engine::Engine(Env& env) : env_(env), showMessage_(WriteToStderr) {}

void Engine::SetMessageHandler(std::function<void(const DbMessage&)> handler) {
  // An empty handler restores the default, as calling an empty std::function throws.
  showMessage_ = handler ? std::move(handler) : WriteToStderr;
}

void Engine::Show(std::string title, std::string text, bool errorIcon) const {
  showMessage_(DbMessage{std::move(title), std::move(text), errorIcon});
}

void Engine::Prepare() { open_ = true; }

int32_t Engine::IsOpen() const { return open_ ? 1 : 0; }

int32_t Engine::RecordCount() const {
  if (!open_ || table_.Empty()) return 0;
  // The header is not a record: four lines make three records.
  return static_cast<int32_t>(table_.Size() - 1);
}

int32_t Engine::FieldCount() {
  if (!open_ || table_.Empty()) return 0;
  // Refreshes the cached count that edits rely on; two separators in the header mean three fields.
  fieldCount_ = static_cast<int32_t>(runtime::CountOccurrences(table_.Line(0), {&kFieldSeparator, 1}) + 1);
  return fieldCount_;
}

int32_t Engine::CurrentRecord() const {
  if (!open_ || table_.Empty()) return 0;
  return static_cast<int32_t>(current_);
}

void Engine::SelectRecord(int32_t record) {
  if (!open_ || table_.Empty()) return;
  // An out-of-range number clears the selection instead of being clamped.
  current_ = record >= 0 && static_cast<size_t>(record) < table_.Size() ? record : -1;
}

void Engine::NextRecord() {
  if (!open_ || table_.Empty()) return;
  // With nothing selected, the first step lands on the header row, the next on record 1.
  if (current_ < 0) current_ = 0;
  else if (static_cast<size_t>(current_) + 1 < table_.Size()) ++current_;
}

void Engine::PreviousRecord() {
  if (!open_ || table_.Empty()) return;
  if (current_ > 0) --current_;
  // Stepping back from record 1 stays there; without records this leaves -1.
  if (CurrentRecord() == 0) SelectRecord(1);
}

std::string Engine::LineField(int32_t field) const {
  if (current_ < 0) return {};
  return table_.DecodedField(static_cast<size_t>(current_), field);
}

std::string Engine::GetField(int32_t field) const {
  if (!open_ || CurrentRecord() == 0) return {};
  // Cleared at the first read of a hit, so later reads of other fields build no further columns.
  if (query_.mayBuildHitColumn && query_.lastHit == CurrentRecord()) {
    query_.mayBuildHitColumn = false;
    table_.Column(field);
  }
  return LineField(field);
}

std::string_view Engine::FieldColumnBytes(int32_t field) const {
  if (!open_ || table_.Empty()) return {};
  return table_.Column(field).Bytes();
}

std::string Engine::FieldName(int32_t field) {
  if (!open_) return {};
  const int32_t remembered = CurrentRecord();
  SelectRecord(0);
  std::string name = LineField(field);
  SelectRecord(remembered);
  return name;
}

}  // namespace recorddb
