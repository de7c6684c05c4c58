// SPDX-License-Identifier: Apache-2.0
// The record database engine: one in-memory table of text records.
//
// Element 0 of the table is the header row (the field names), elements 1..N
// are the records; each is a line of fields joined by the byte 0x01, and a
// CR LF inside a value is stored as the line-break marker 0x02. The engine
// holds one database at a time in a process-wide state; callers make a record
// current and then read or change its fields. All texts are byte strings
// (GBK for the dictionary); an argument holding a NUL byte is taken up to it.
//
// Every function but DbOpen, DbCreate, DbAboutText and DbSetMessageHandler
// does nothing and returns 0 or "" while no database is open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "recorddb/status.hpp"

// ---- Messages --------------------------------------------------------------

// A message the user must see: a modal box with an OK button.
// title and text are GBK bytes; errorIcon asks for the error icon.
struct DbMessage {
  std::string title;
  std::string text;
  bool errorIcon;
};

// The title of the engine's error boxes, 出错! in GBK; the dictionary's own
// error boxes share it.
inline constexpr const char* kDbErrorTitle = "\xB3\xF6\xB4\xED!";

// Installs the function that shows engine messages; it returns once the user
// has seen the message. The default writes "title: text" to stderr.
void DbSetMessageHandler(std::function<void(const DbMessage&)> handler);

// ---- Table and cursor ------------------------------------------------------

// Returns 1 from the first DbOpen or DbCreate on (whatever their outcome)
// until DbClose, 0 otherwise.
int32_t DbIsOpen();

// Returns the number of records N (elements less the header row); 0 for an
// empty table.
int32_t DbRecordCount();

// Recounts the fields on the header row (separators + 1), stores and returns
// the count; an empty table returns 0 and keeps the stored count.
int32_t DbFieldCount();

// Returns the current record: 0 for the header row or an empty table, 1..N
// for a record, -1 when the table is not empty and nothing is current.
int32_t DbCurrentRecord();

// Makes element record current for 0 <= record <= N; any other number leaves
// no current record. O(1).
void DbSelectRecord(int32_t record);

// Moves to the next element (stays at the last); with nothing current, to the
// header row.
void DbNextRecord();

// Moves to the previous element, but never onto the header row: from record 1
// or the header row it goes to record 1 (none when N is 0); with nothing
// current nothing moves.
void DbPreviousRecord();

// Returns field `field` (<= 0 reads field 1) of the current record with each
// marker turned into CR LF; "" past the last field, for the header row, or
// with no current record. Leaves the cursor unchanged.
std::string DbGetField(int32_t field);

// Returns field `field` (<= 0 reads field 1) of records 1..N in record order
// as one run of bytes, each value as stored (a line break as the marker
// 0x02) and followed by the field separator 0x01: a scan of one field at the
// speed of a query. "" with no database open. Valid until the next call into
// the engine. Leaves the cursor unchanged.
std::string_view DbFieldColumn(int32_t field);

// Returns the name of field `field` from the header row; "" on an empty
// table. Leaves the cursor unchanged.
std::string DbFieldName(int32_t field);

// ---- Database file ---------------------------------------------------------

// Loads fileName when its first line is the fingerprint of password and every
// line unscrambles to bytes that a save can write back. Returns 1 with record
// 1 current (none when the file holds no record); 0 otherwise, after showing
// the message of a missing file or a password mismatch. A mismatch empties
// the table; a read error leaves it as it was; both block DbSave until a load
// or create succeeds.
int32_t DbOpen(std::string_view fileName, std::string_view password);

// Writes the table to the file it came from (through symbolic links), through
// a temporary file renamed over it; keeps the owner, group, mode and
// extended attributes of the file it loaded where the system allows (a file
// it did not load gets the system's defaults). Returns 1 when written and
// synced; 0 when nothing is open, no file is named (after DbClose and a failed
// DbOpen), saving is blocked, a line cannot be stored, the user may not write
// the file, or a file call fails: the old file is intact then, except after
// kDbSaveUnconfirmed, when the new contents are in place.
int32_t DbSave();

// As DbSave, for a file that must not exist yet (a new database): it appears
// whole, with the system's default owner and mode, or not at all; returns 0
// with DbLastError EEXIST when anything has its name by then.
int32_t DbSaveNew();

// Causes that DbLastError gives besides the system's error numbers.
inline constexpr int32_t kDbNotADatabase = -1;     // line 1 is no password fingerprint at all
inline constexpr int32_t kDbWrongPassword = -2;    // the file is protected by another password
inline constexpr int32_t kDbEmptyFile = -3;        // the file holds no byte
inline constexpr int32_t kDbUnstorableValue = -4;  // a line cannot be stored in the file format
inline constexpr int32_t kDbSaveBlocked = -5;      // the last load failed, so a save would lose data
inline constexpr int32_t kDbNotOpen = -6;          // no database is open, or none names a file
inline constexpr int32_t kDbSaveUnconfirmed = -7;  // written and renamed, but the folder's sync failed

// Returns why the last DbOpen or DbSave failed: a system error number (errno,
// > 0) of the failing file call, or one of the kDb causes above; 0 after a
// success. The results of DbOpen and DbSave stay 0 and 1.
int32_t DbLastError();

// Returns the last DbOpen or DbSave failure with its context: the cause that
// DbLastError gives, the system call that failed and the path it was given
// (a link, the folder, the temporary or the file itself); ok() after a
// success.
const recorddb::Status& DbLastStatus();

// Scrambles a record line under key, or unscrambles a stored one: the same
// call does both. With the empty key only the CR and LF escapes act.
std::string DbScrambleLine(std::string_view key, std::string_view line);

// ---- Queries ---------------------------------------------------------------

// Query flags: bit 0 folds case, bit 1 looks for the text inside the value
// (else the value must equal it), bit 2 matches whole GBK/GB18030 characters
// only and folds ASCII letters only.
inline constexpr int32_t kDbFoldCase = 1;
inline constexpr int32_t kDbContains = 2;
inline constexpr int32_t kDbWholeCharacters = 4;

// Starts a new enumeration at record 1 over field `field` for text. Returns 0.
// Leaves the cursor unchanged.
int32_t DbQuery(int32_t field, std::string_view text, int32_t flags);

// Returns the record number of the next record whose query field matches,
// and makes it current; 0 when no further record matches (the last record
// examined stays current) or before any DbQuery.
int32_t DbFindNext();

// ---- Editing ---------------------------------------------------------------

// Opens a new database in memory with the comma-separated field names, for a
// later DbSave to fileName under password; drops the table in memory. The
// header row is current. Returns 0.
int32_t DbCreate(std::string_view fileName, std::string_view fieldNames, std::string_view password);

// Adds an empty last field named name to every line. Cursor unchanged. Returns 0.
int32_t DbAddField(std::string_view name);

// Renames field 1..field count (CR LF stored as marker); other numbers change
// nothing. Cursor unchanged. Returns 0.
int32_t DbSetFieldName(int32_t field, std::string_view name);

// Removes field `field` from every line, rebuilding each line to the field
// count, and recounts. Cursor number unchanged. Returns 0.
int32_t DbRemoveField(int32_t field);

// Sets field 1..field count of the current line (CR LF stored as marker) and
// rebuilds the line to exactly the field count; other numbers, or no current
// line, change nothing. Returns 0.
int32_t DbSetField(int32_t field, std::string_view value);

// Appends an empty record and makes it current. Returns 0.
int32_t DbAppendRecord();

// Inserts an empty record before record 1..N (which it becomes, and current),
// or appends for -1; any other number changes nothing. Returns 0.
int32_t DbInsertRecord(int32_t record);

// Deletes the current record; the one before it (the header row after record
// 1) becomes current. With the header row or nothing current, deletes nothing.
// Returns 0.
int32_t DbDeleteRecord();

// Replaces the password when oldPassword is the one in force and returns 1;
// otherwise shows the wrong-old-password message and returns 0. Takes effect at DbSave.
int32_t DbChangePassword(std::string_view oldPassword, std::string_view newPassword);

// Empties the table without saving and closes the database; forgets the file
// name and wipes the password's bytes. Returns 0.
int32_t DbClose();

// Returns the engine's name and version, a credit line and the project's site
// address, on three lines joined by CR LF. Works while closed.
std::string DbAboutText();

// ---- Sorting ---------------------------------------------------------------

// Sort flags: bit 0 descending, bit 1 ignores ASCII letter case (text only).
inline constexpr int32_t kDbDescending = 1;
inline constexpr int32_t kDbIgnoreCase = 2;

// Number kinds of DbSortNumber.
inline constexpr int32_t kDbInteger = 1;
inline constexpr int32_t kDbFloat = 2;

// Reorders records 1..N by the bytes of field `field`; the header row stays
// and the same record number stays current. Returns 0.
int32_t DbSortText(int32_t field, int32_t flags);

// Reorders records 1..N by field `field` read as kDbInteger or kDbFloat; any
// other kind changes nothing. The same record number stays current. Returns 0.
int32_t DbSortNumber(int32_t field, int32_t flags, int32_t kind);
