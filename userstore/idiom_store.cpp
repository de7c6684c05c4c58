// SPDX-License-Identifier: Apache-2.0
// The list's file is a database of the engine's own format with two fields,
// idiom and time, one record per entry, oldest first. The lock is taken on
// the file itself, so a missing file is first created empty (an empty file is
// an empty list); a change then reads, edits and saves under the lock, and a
// listing reads under it.
#include "userstore/idiom_store.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fstream>
#include <memory>
#include <utility>

#include "recorddb/engine.hpp"
#include "recorddb/file_system.hpp"
#include "userstore/user_folder.hpp"

namespace userstore {

namespace {

// Read checks for these two names in this order; changing them here alone would make each saved
// list read as damaged.
constexpr std::string_view kFieldNames = "idiom,time";

// The whole text must be a number. On "12x" the result is false although time has already become
// 12, so the value counts only on true.
bool ParseTime(std::string_view text, int64_t& time) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
  return error == std::errc() && end == text.data() + text.size();
}

// Reads every byte of path into bytes; returns 0 or the cause.
int ReadWhole(const std::string& path, std::string& bytes) {
  recorddb::fs::FileAttributes attributes;
  int error = 0;
  const std::unique_ptr<recorddb::ByteSource> source = recorddb::fs::OpenForReading(path, attributes, error);
  if (!source) return error;
  char buffer[65536];
  for (;;) {
    const std::ptrdiff_t n = source->Read(buffer, sizeof buffer, error);
    if (n < 0) return error;
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// A name beside fileName that nothing has yet, saying when it was set aside.
std::string SetAsideName(const std::string& fileName) {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  // If the local time cannot be had, the stamp stays empty and the numbering below alone keeps
  // names apart.
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  const std::string base = fileName + ".damaged-" + stamp;
  std::string name = base;
  // Counting starts at 2 because the plain name is the first: "x.damaged-S" is followed by
  // "x.damaged-S-2".
  for (int n = 2; recorddb::fs::KindOf(name) != recorddb::fs::PathKind::kMissing; ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

IdiomStore::IdiomStore(std::string fileName, size_t capacity) : fileName_(std::move(fileName)), capacity_(capacity) {}

// Sorts the outcome for Change: kRead may be edited, kUnreadable ends the change with a notice and
// leaves the file alone, kDamaged leads to SetAside. After kDamaged, entries may hold the records
// that came before the bad one.
IdiomStore::ReadResult IdiomStore::Read(std::vector<StoredIdiom>& entries) {
  entries.clear();
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  if (engine.Open(fileName_, "") == 0) {
    const int32_t cause = engine.LastError();
    // Change creates a missing file empty before locking it, so an empty file has to count as a
    // list without entries.
    if (cause == ENOENT || cause == kDbEmptyFile) return ReadResult::kRead;
    if (cause > 0) {
      notices_.push_back(StoreNotice{StoreNotice::kCannotRead, fileName_, "", cause});
      return ReadResult::kUnreadable;
    }
    return ReadResult::kDamaged;
  }
  if (engine.FieldCount() != 2 || engine.FieldName(1) != "idiom" || engine.FieldName(2) != "time") {
    return ReadResult::kDamaged;
  }
  for (int32_t record = 1; record <= engine.RecordCount(); ++record) {
    engine.SelectRecord(record);
    StoredIdiom entry{engine.GetField(1), 0};
    if (entry.idiom.empty() || !ParseTime(engine.GetField(2), entry.time)) return ReadResult::kDamaged;
    // A repeated idiom keeps its last record and that record's place: A, B, A reads as B, A.
    std::erase_if(entries, [&entry](const StoredIdiom& held) { return held.idiom == entry.idiom; });
    entries.push_back(std::move(entry));
  }
  return ReadResult::kRead;
}

// Copies the damaged bytes to a new name and leaves the original where it is, for Save to
// overwrite. On false, Change stops before anything is overwritten.
bool IdiomStore::SetAside() {
  std::string bytes;
  const std::string aside = SetAsideName(fileName_);
  int error = ReadWhole(fileName_, bytes);
  if (error == 0) error = recorddb::fs::ReplaceContents(aside, bytes, {});
  if (error != 0 && error != recorddb::fs::kReplacedUnconfirmed) {
    notices_.push_back(StoreNotice{StoreNotice::kCannotRead, fileName_, "", error});
    return false;
  }
  notices_.push_back(StoreNotice{StoreNotice::kSetAside, fileName_, aside, 0});
  return true;
}

// Builds the whole database anew from entries, so whatever is not in entries is gone from the
// file. Call it with the lock held, as Change does.
bool IdiomStore::Save(const std::vector<StoredIdiom>& entries) {
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  engine.Create(fileName_, kFieldNames, "");
  for (const StoredIdiom& entry : entries) {
    engine.AppendRecord();
    engine.SetField(1, entry.idiom);
    engine.SetField(2, std::to_string(entry.time));
  }
  // An unconfirmed save counts as done, as an unconfirmed replacement does in SetAside.
  if (engine.Save() == 1 || engine.LastError() == kDbSaveUnconfirmed) return true;
  notices_.push_back(StoreNotice{StoreNotice::kCannotSave, fileName_, "", engine.LastError()});
  return false;
}

// The one path by which the list is read and written: create if missing, lock, read, edit, trim,
// save. Returns false with a notice queued when a step fails, and true without writing when the
// edit changed nothing.
template <typename Edit>
bool IdiomStore::Change(Edit edit) {
  const bool missing = recorddb::fs::KindOf(fileName_) == recorddb::fs::PathKind::kMissing;
  if (const int error = missing ? CreateIfMissing(fileName_) : 0) {
    notices_.push_back(StoreNotice{StoreNotice::kCannotSave, fileName_, "", error});
    return false;
  }
  // Lives until the return, so no step from Read to Save runs outside it.
  recorddb::fs::FileLock lock;
  if (const int error = lock.Acquire(fileName_, nullptr)) {
    notices_.push_back(StoreNotice{StoreNotice::kCannotLock, fileName_, "", error});
    return false;
  }
  std::vector<StoredIdiom> entries;
  bool fresh = false;
  switch (Read(entries)) {
    case ReadResult::kRead: break;
    case ReadResult::kUnreadable: return false;
    case ReadResult::kDamaged:
      if (!SetAside()) return false;
      entries.clear();
      // Forces the save below even if the edited list is empty like the one before it; otherwise
      // the damaged file would stay in place and be set aside again next time.
      fresh = true;
      break;
  }
  const std::vector<StoredIdiom> before = entries;
  // The edit comes before the trim, so a new entry counts toward the capacity and the oldest go
  // first: with capacity 3, A B C plus D leaves B C D. Capacity 0 means no limit.
  edit(entries);
  while (capacity_ > 0 && entries.size() > capacity_) entries.erase(entries.begin());
  const bool same = std::equal(before.begin(), before.end(), entries.begin(), entries.end(),
                               [](const StoredIdiom& a, const StoredIdiom& b) {
                                 return a.idiom == b.idiom && a.time == b.time;
                               });
  return (same && !fresh) || Save(entries);
}

// An idiom already listed keeps its place and its time; Touch is the call that renews both.
bool IdiomStore::Add(std::string_view idiom, int64_t time) {
  return Change([idiom, time](std::vector<StoredIdiom>& entries) {
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [idiom](const StoredIdiom& entry) { return entry.idiom == idiom; });
    if (!listed) entries.push_back(StoredIdiom{std::string(idiom), time});
  });
}

bool IdiomStore::Remove(std::string_view idiom) {
  return Change([idiom](std::vector<StoredIdiom>& entries) {
    std::erase_if(entries, [idiom](const StoredIdiom& entry) { return entry.idiom == idiom; });
  });
}

// Moves the idiom to the end, adding it if absent, so the trim in Change drops the entries touched
// longest ago.
bool IdiomStore::Touch(std::string_view idiom, int64_t time) {
  return Change([idiom, time](std::vector<StoredIdiom>& entries) {
    std::erase_if(entries, [idiom](const StoredIdiom& entry) { return entry.idiom == idiom; });
    entries.push_back(StoredIdiom{std::string(idiom), time});
  });
}

// Leaves a database with no records, not a missing file.
bool IdiomStore::Clear() {
  return Change([](std::vector<StoredIdiom>& entries) { entries.clear(); });
}

std::vector<StoredIdiom> IdiomStore::List() {
  std::vector<StoredIdiom> entries;
  // Returns before Change, which would create the file just to list it.
  if (recorddb::fs::KindOf(fileName_) == recorddb::fs::PathKind::kMissing) return entries;
  // Read under the lock too: on Windows a reader would make a save fail, and
  // a damaged file is set aside under it.
  Change([&entries](std::vector<StoredIdiom>& held) { entries = held; });
  return entries;
}

// Rereads the list only when the file's stamp differs from the one held_ was read under, or when
// no stamp can be had.
bool IdiomStore::Holds(std::string_view idiom) {
  FileStamp stamp;
  const bool stamped = StampOf(fileName_, stamp);
  if (!stamped || !heldStamp_ || !(*heldStamp_ == stamp)) {
    // The stamp was taken before this read: if the file changes in between, the older stamp is
    // kept and the next call reads again.
    held_ = List();
    heldStamp_ = stamped ? std::optional<FileStamp>(stamp) : std::nullopt;
  }
  const std::vector<StoredIdiom>& entries = held_;
  return std::any_of(entries.begin(), entries.end(),
                     [idiom](const StoredIdiom& entry) { return entry.idiom == idiom; });
}

// Empties the queue as it hands it over, so each notice is given out once.
std::vector<StoreNotice> IdiomStore::TakeNotices() { return std::exchange(notices_, {}); }

}  // namespace userstore
