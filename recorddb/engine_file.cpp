// SPDX-License-Identifier: Apache-2.0
// Loading the table from a database file and saving it back.
//
// Line 1 of a file is the password fingerprint; every further line is one
// table element, plain under the empty password and scrambled otherwise.
// Every line written ends with CR LF. A load builds the new table aside and
// puts it in place only when the whole file has been read and checked, so a
// read error or a wrong password never leaves part of a file to be saved.
#include <cerrno>

#include "held_source.hpp"
#include "line_reader.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/fingerprint.hpp"
#include "scrambler.hpp"

namespace recorddb {

namespace {

// 没有数据库文件\r\n请先新建一个数据库文件
constexpr const char* kNoDatabaseFile =
    "\xC3\xBB\xD3\xD0\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\r\n"
    "\xC7\xEB\xCF\xC8\xD0\xC2\xBD\xA8\xD2\xBB\xB8\xF6\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE";
// The most bytes a file may hold after its first line: a plain line's stored
// form is at most one byte (a CR LF's LF) longer than its bytes in the table.
// A longer file is refused as too big before it is held whole.
constexpr size_t kHeldLimit = RecordTable::kMaxBytes + RecordTable::kMaxLines;

// 数据库密码不匹配!
constexpr const char* kPasswordMismatch = "\xCA\xFD\xBE\xDD\xBF\xE2\xC3\xDC\xC2\xEB\xB2\xBB\xC6\xA5\xC5\xE4!";

// True when line holds an escape token's text, which an unscrambled line
// only shows when the key was wrong: no save writes such a line.
bool HoldsEscapeToken(std::string_view line) {
  return line.find(kLfEscapeToken) != std::string_view::npos || line.find(kCrEscapeToken) != std::string_view::npos;
}

// The stored form of line, or false when the format cannot hold it: a plain
// line must not break; a scrambled one must read back to itself and hold no
// escape token's text.
bool StoredForm(std::string_view password, std::string_view line, std::string& stored) {
  if (password.empty()) {
    stored = line;
    return line.find_first_of("\r\n") == std::string_view::npos;
  }
  stored = ScrambleLine(password, line);
  return !HoldsEscapeToken(line) && ScrambleLine(password, stored) == line;
}

}  // namespace

void Engine::Fail(int32_t cause, std::string_view fileName) {
  lastStatus_ = cause == 0 ? Status() : Status(cause, "", std::string(fileName));
}

void Engine::FailInFileLayer(int32_t cause, const char* defaultCall, std::string_view fileName) {
  const fs::FailedCall& failed = fs::LastFailedCall();
  lastStatus_ = failed.call.empty() ? Status(cause, defaultCall, std::string(fileName))
                                    : Status(cause, failed.call, failed.path);
}

int32_t Engine::Open(std::string_view fileName, std::string_view password) {
  Prepare();
  const std::string name(fileName);
  int error = 0;
  if (env_.KindOf(name, error) == fs::PathKind::kMissing) {
    lastStatus_ = Status(ENOENT, "stat", name);
    Show(kDbErrorTitle, kNoDatabaseFile, false);
    return 0;
  }
  fs::FileAttributes attributes;
  const std::unique_ptr<ByteSource> source = env_.OpenForReading(name, attributes, error, fs::Links::kFollow);
  if (!source) {
    FailInFileLayer(error, "open", name);
    return 0;
  }
  return Load(*source, fileName, password, attributes);
}

int32_t Engine::Load(ByteSource& source, std::string_view fileName, std::string_view password,
                     const fs::FileAttributes& attributes) {
  Prepare();
  LineReader reader(source);
  if (reader.AtEnd()) {
    if (reader.error() != 0) {
      lastStatus_ = Status(reader.error(), "read", std::string(fileName));
    } else {
      Fail(kDbEmptyFile, fileName);
    }
    saveBlocked_ = saveBlocked_ || reader.error() != 0;
    return 0;
  }
  const std::string fingerprint = PasswordFingerprint(password);
  std::string line;
  // The first line is read only as far as a fingerprint reaches.
  const bool fits = reader.ReadLine(line, fingerprint.size());
  if (reader.error() != 0) {
    lastStatus_ = Status(reader.error(), "read", std::string(fileName));
    saveBlocked_ = true;
    return 0;
  }
  bool matches = fits && line == fingerprint;
  Fail(matches ? 0 : LooksLikeFingerprint(line) ? kDbWrongPassword : kDbNotADatabase, fileName);

  decltype(table_) loaded;
  bool held = true;  // false once the table's limits are passed
  int error = 0;
  if (matches) {
    // The rest of the file is held and its lines counted first, so that the
    // table is sized once instead of growing by doubling.
    HeldSource rest(reader.Unread(), source, kHeldLimit);
    held = !rest.TooBig();
    if (held) loaded.Reserve(rest.Lines(), rest.Bytes() + 1);
    LineReader lines(rest);
    while (matches && held && !lines.AtEnd()) {
      lines.ReadLine(line);
      if (password.empty()) {
        held = loaded.Append(line);
        continue;
      }
      std::string plain = ScrambleLine(password, line);
      // A CR or LF byte comes out of the key as an escape token's text, which
      // no save writes: the file was scrambled under another password that
      // shares the fingerprint.
      if (HoldsEscapeToken(plain)) {
        matches = false;
        Fail(kDbWrongPassword, fileName);
      }
      held = loaded.Append(plain);
    }
    error = lines.error();
  }
  if (error != 0 || !held) {
    lastStatus_ = held ? Status(error, "read", std::string(fileName)) : Status(EFBIG, "", std::string(fileName));
    saveBlocked_ = true;
    return 0;
  }
  fileName_ = fileName;
  current_ = -1;
  if (!matches) {
    table_.Clear();
    saveBlocked_ = true;
    Show(kDbErrorTitle, kPasswordMismatch, true);
    return 0;
  }
  table_ = std::move(loaded);
  SetPassword(password);
  loadedName_ = fileName_;
  loadedAttributes_ = attributes;
  saveBlocked_ = false;
  FieldCount();
  SelectRecord(1);
  return 1;
}

bool Engine::StoredContents(std::string& contents) const {
  contents = PasswordFingerprint(password_);
  contents += "\r\n";
  std::string stored;
  for (size_t i = 0; i < table_.Size(); ++i) {
    if (!StoredForm(password_, table_.Line(i), stored)) return false;
    contents.append(stored).append("\r\n");
  }
  return true;
}

int32_t Engine::Save() { return Write(false); }

int32_t Engine::SaveNew() { return Write(true); }

int32_t Engine::Write(bool newFile) {
  if (!open_ || saveBlocked_) {
    Fail(open_ ? kDbSaveBlocked : kDbNotOpen, fileName_);
    return 0;
  }
  // Only a failed open since DbClose leaves the table without a file.
  if (fileName_.empty()) {
    Fail(kDbNotOpen, fileName_);
    return 0;
  }
  std::string contents;
  if (!StoredContents(contents)) {
    Fail(kDbUnstorableValue, fileName_);
    return 0;
  }
  // Only the file that was loaded lends the save its owner and mode.
  const fs::FileAttributes none;
  const int result = newFile ? env_.CreateWithContents(fileName_, contents)
                             : env_.ReplaceContents(fileName_, contents,
                                                    fileName_ == loadedName_ ? loadedAttributes_ : none,
                                                    fs::Links::kFollow);
  if (result == 0) {
    lastStatus_ = Status();
    return 1;
  }
  FailInFileLayer(result == fs::kReplacedUnconfirmed ? kDbSaveUnconfirmed : result, "save", fileName_);
  return 0;
}

}  // namespace recorddb
