// SPDX-License-Identifier: Apache-2.0
// The engine state and every operation on it.
//
// One Engine is one database in memory: the record table with its cursor,
// the field count, the file name and password, and the query state. The Db*
// functions of recorddb.hpp forward to one process-wide Engine, which uses
// the system's environment; tests build their own, in environments of theirs. Arguments are taken up to their first NUL by the caller.
//
// Invariant: current_ is -1 (nothing current) or an index into table_.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/byte_source.hpp"
#include "recorddb/env.hpp"
#include "recorddb/field_matcher.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/record_table.hpp"
#include "recorddb/recorddb.hpp"
#include "recorddb/status.hpp"

namespace recorddb {

class Engine {
 public:
  // An engine whose files are read, written and locked through env, which
  // must outlive it.
  explicit Engine(Env& env = Env::Default());
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void SetMessageHandler(std::function<void(const DbMessage&)> handler);

  // Table and cursor.
  int32_t IsOpen() const;
  int32_t RecordCount() const;
  int32_t FieldCount();
  int32_t CurrentRecord() const;
  void SelectRecord(int32_t record);
  void NextRecord();
  void PreviousRecord();
  std::string GetField(int32_t field) const;
  std::string FieldName(int32_t field);
  std::string_view FieldColumnBytes(int32_t field) const;

  // Database file.
  int32_t Open(std::string_view fileName, std::string_view password);
  int32_t Save();
  int32_t SaveNew();
  // Open's work after the file is found: loads the bytes of source as the
  // file fileName. Lets tests and fuzzers load from memory.
  int32_t Load(ByteSource& source, std::string_view fileName, std::string_view password,
               const fs::FileAttributes& attributes = {});
  // Puts into contents the exact bytes that Save would write; false when a
  // line cannot be stored in the file format.
  bool StoredContents(std::string& contents) const;
  // The cause of the last failed Open, Load or Save (see DbLastError).
  int32_t LastError() const { return lastStatus_.cause(); }
  // That failure with its context (see DbLastStatus).
  const Status& LastStatus() const { return lastStatus_; }

  // Queries.
  int32_t Query(int32_t field, std::string_view text, int32_t flags);
  int32_t FindNext();

  // Editing.
  int32_t Create(std::string_view fileName, std::string_view fieldNames, std::string_view password);
  int32_t AddField(std::string_view name);
  int32_t SetFieldName(int32_t field, std::string_view name);
  int32_t RemoveField(int32_t field);
  int32_t SetField(int32_t field, std::string_view value);
  int32_t AppendRecord();
  int32_t InsertRecord(int32_t record);
  int32_t DeleteRecord();
  int32_t ChangePassword(std::string_view oldPassword, std::string_view newPassword);
  int32_t Close();

  // Sorting.
  int32_t SortText(int32_t field, int32_t flags);
  int32_t SortNumber(int32_t field, int32_t flags, int32_t kind);

 private:
  struct QueryState {
    std::optional<FieldMatcher> matcher;  // the folded pattern; none before any query
    int32_t field = 0;
    int32_t next = 0;
    bool finished = false;
    int32_t lastHit = 0;
    // A column may be built for the first scan of an enumeration only, so
    // that a caller who edits between hits pays for no rebuilds.
    bool mayBuildColumn = false;
    // Likewise, one column of a field read at a hit: the field a caller
    // lists its hits by is then read from it, not found in each line.
    mutable bool mayBuildHitColumn = false;
  };

  void Prepare();
  // Save's work: replaces the file, or creates it when newFile is true.
  int32_t Write(bool newFile);
  // Makes cause, an engine cause or 0, the last failure, on the file fileName.
  void Fail(int32_t cause, std::string_view fileName);
  // Makes cause, which a call of the file layer returned, the last failure,
  // with the failed call and its path that the file layer tells (else
  // defaultCall on fileName).
  void FailInFileLayer(int32_t cause, const char* defaultCall, std::string_view fileName);
  // Wipes the bytes of the password in force, then takes password.
  void SetPassword(std::string_view password);
  void Show(std::string title, std::string text, bool errorIcon) const;
  // Field `field` of the current line with markers as CR LF; "" with none current.
  std::string LineField(int32_t field) const;
  // The first record from query_.next on whose query field matches, 0 for none.
  int32_t NextMatch();

  Env& env_;
  bool open_ = false;
  RecordTable table_;
  int64_t current_ = -1;
  int32_t fieldCount_ = 0;
  std::string fileName_;
  std::string password_;
  // Set when a load failed on the password and emptied the table, so that a
  // save cannot overwrite the real file with nothing.
  bool saveBlocked_ = false;
  Status lastStatus_;
  // The file last loaded and its attributes, which a save keeps when the
  // file has vanished meanwhile.
  std::string loadedName_;
  fs::FileAttributes loadedAttributes_;
  QueryState query_;
  std::function<void(const DbMessage&)> showMessage_;
};

}  // namespace recorddb
