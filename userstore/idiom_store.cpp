// SPDX-License-Identifier: Apache-2.0
// The list's file is a database of the engine's own format with two fields,
// idiom and time, one record per entry, oldest first. The lock is taken on
// the file itself, so a change first creates a missing file empty (an empty
// file is an empty list); it then reads, edits and saves under the lock, and
// a listing reads under it. The file is loaded by the engine from a source
// this store opens, and saved through the file layer, so that both refuse a
// link at the list's name and the save keeps what the load saw of the file.
#include "userstore/idiom_store.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "recorddb/engine.hpp"
#include "userstore/user_folder.hpp"

namespace userstore {

namespace {

namespace fs = recorddb::fs;

constexpr std::string_view kFieldNames = "idiom,time";
constexpr std::string_view kSetAsideSuffix = ".damaged-";

// The whole text must be a number. On "12x" the result is false although time has already become
// 12, so the value counts only on true.
bool ParseTime(std::string_view text, int64_t& time) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
  return error == std::errc() && end == text.data() + text.size();
}

bool Succeeded(int error) { return error == 0 || error == fs::kReplacedUnconfirmed; }

// Whether the files first and second hold the same bytes, read a piece at a
// time; false when either cannot be read.
bool SameBytes(const std::string& first, const std::string& second) {
  fs::FileAttributes attributes;
  int error = 0;
  const std::unique_ptr<recorddb::ByteSource> a = fs::OpenForReading(first, attributes, error, fs::Links::kRefuse);
  const std::unique_ptr<recorddb::ByteSource> b = fs::OpenForReading(second, attributes, error, fs::Links::kRefuse);
  if (!a || !b) return false;
  std::vector<char> left(1 << 16);
  std::vector<char> right(1 << 16);
  for (;;) {
    const std::ptrdiff_t got = a->Read(left.data(), left.size(), error);
    if (got < 0) return false;
    // A source may return fewer bytes than asked: fill the same count.
    std::ptrdiff_t matched = 0;
    while (matched < got) {
      const std::ptrdiff_t more = b->Read(right.data() + matched, static_cast<size_t>(got - matched), error);
      if (more <= 0) return false;
      matched += more;
    }
    if (got == 0) return b->Read(right.data(), 1, error) == 0;
    if (!std::equal(left.begin(), left.begin() + got, right.begin())) return false;
  }
}

// The name beside fileName that the n-th try to set it aside uses, saying
// when (stamp).
std::string SetAsideName(const std::string& fileName, const std::string& stamp, int n) {
  std::string name = fileName + std::string(kSetAsideSuffix) + stamp;
  return n > 1 ? name + "-" + std::to_string(n) : name;
}

std::string NowStamp() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return stamp;
}

}  // namespace

IdiomStore::IdiomStore(std::string fileName, size_t capacity) : fileName_(std::move(fileName)), capacity_(capacity) {}

IdiomStore::ReadResult IdiomStore::Read(std::vector<StoredIdiom>& entries, fs::FileAttributes& attributes,
                                        size_t& dropped) {
  entries.clear();
  dropped = 0;
  int error = 0;
  const std::unique_ptr<recorddb::ByteSource> source =
      fs::OpenForReading(fileName_, attributes, error, fs::Links::kRefuse);
  if (!source) {
    if (error == ENOENT) return ReadResult::kRead;
    notices_.push_back(StoreNotice{error == ELOOP ? StoreNotice::kLink : StoreNotice::kCannotRead, fileName_, "", error});
    return ReadResult::kUnreadable;
  }
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  if (engine.Load(*source, fileName_, "", attributes) == 0) {
    const int32_t cause = engine.LastError();
    if (cause == kDbEmptyFile) return ReadResult::kRead;
    if (cause > 0) {
      notices_.push_back(StoreNotice{StoreNotice::kCannotRead, fileName_, "", cause});
      return ReadResult::kUnreadable;
    }
    return ReadResult::kDamaged;
  }
  if (engine.FieldCount() != 2 || engine.FieldName(1) != "idiom" || engine.FieldName(2) != "time") {
    return ReadResult::kDamaged;
  }
  std::vector<StoredIdiom> all;
  all.reserve(static_cast<size_t>(engine.RecordCount()));
  for (int32_t record = 1; record <= engine.RecordCount(); ++record) {
    engine.SelectRecord(record);
    StoredIdiom entry{engine.GetField(1), 0};
    if (entry.idiom.empty() || !ParseTime(engine.GetField(2), entry.time)) {
      ++dropped;
      continue;
    }
    all.push_back(std::move(entry));
  }
  if (all.empty() && dropped > 0) return ReadResult::kDamaged;
  // An idiom listed twice (no save writes that) keeps its last place.
  std::unordered_map<std::string_view, size_t> last;
  last.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) last[all[i].idiom] = i;
  std::vector<bool> kept(all.size());
  for (size_t i = 0; i < all.size(); ++i) kept[i] = last[all[i].idiom] == i;
  entries.reserve(last.size());
  for (size_t i = 0; i < all.size(); ++i) {
    if (kept[i]) entries.push_back(std::move(all[i]));
  }
  return dropped > 0 ? ReadResult::kPartly : ReadResult::kRead;
}

bool IdiomStore::SetAside(bool mayMove, StoreNotice& notice) {
  notice.file = fileName_;
  // The same bytes set aside before (a file that could not be replaced
  // then) are not copied again.
  for (const std::string& kept : FilesNamedAfter(fileName_, kSetAsideSuffix)) {
    if (SameBytes(fileName_, kept)) {
      notice.kind = StoreNotice::kKeptAside;
      notice.setAsideAs = kept;
      return true;
    }
  }
  const std::string stamp = NowStamp();
  int error = 0;
  for (int n = 1; n < 100; ++n) {
    const std::string aside = SetAsideName(fileName_, stamp, n);
    notice.setAsideAs = aside;
    if (mayMove) {
      error = fs::RenameWithoutReplacing(fileName_, aside);
      if (error == EEXIST) continue;
      if (Succeeded(error)) {
        notice.kind = StoreNotice::kMovedAside;
        return true;
      }
    }
    fs::FileAttributes attributes;
    const std::unique_ptr<recorddb::ByteSource> source =
        fs::OpenForReading(fileName_, attributes, error, fs::Links::kRefuse);
    if (!source) break;
    error = fs::CreatePrivateCopy(aside, *source);
    if (error == EEXIST) continue;
    if (Succeeded(error)) {
      notice.kind = StoreNotice::kCopiedAside;
      return true;
    }
    break;
  }
  notices_.push_back(StoreNotice{StoreNotice::kCannotSetAside, fileName_, "", error != 0 ? error : EEXIST});
  return false;
}

bool IdiomStore::Save(const std::vector<StoredIdiom>& entries, const fs::FileAttributes& attributes) {
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  engine.Create(fileName_, kFieldNames, "");
  for (const StoredIdiom& entry : entries) {
    engine.AppendRecord();
    engine.SetField(1, entry.idiom);
    engine.SetField(2, std::to_string(entry.time));
  }
  std::string contents;
  const int error = engine.StoredContents(contents)
                        ? fs::ReplaceContents(fileName_, contents, attributes, fs::Links::kRefuse)
                        : kDbUnstorableValue;
  if (Succeeded(error)) return true;
  notices_.push_back(StoreNotice{StoreNotice::kCannotSave, fileName_, "", error});
  return false;
}

template <typename Edit>
bool IdiomStore::Change(Edit edit, bool creates) {
  // EEXIST: the file is there, or something else is (a link: refused below).
  const int created = creates ? fs::CreateEmptyFile(fileName_) : 0;
  if (created != 0 && created != EEXIST) {
    notices_.push_back(StoreNotice{StoreNotice::kCannotSave, fileName_, "", created});
    return false;
  }
  std::vector<StoredIdiom> entries;
  fs::FileLock lock;
  if (const int error = lock.Acquire(fileName_, nullptr, fs::Links::kRefuse)) {
    if (error == ENOENT && !creates) {
      edit(entries);
      return true;
    }
    notices_.push_back(
        StoreNotice{error == ELOOP ? StoreNotice::kLink : StoreNotice::kCannotLock, fileName_, "", error});
    return false;
  }
  fs::FileAttributes attributes;
  size_t dropped = 0;
  StoreNotice setAside{StoreNotice::kCopiedAside, "", "", 0};
  const ReadResult read = Read(entries, attributes, dropped);
  switch (read) {
    case ReadResult::kRead: break;
    case ReadResult::kUnreadable: return false;
    case ReadResult::kPartly:
    case ReadResult::kDamaged:
      // A file whose readable entries are kept stays in place until the
      // save replaces it.
      if (!SetAside(read == ReadResult::kDamaged, setAside)) return false;
      setAside.dropped = read == ReadResult::kPartly ? dropped : 0;
      break;
  }
  const bool fresh = read == ReadResult::kPartly || read == ReadResult::kDamaged;
  const std::vector<StoredIdiom> before = entries;
  edit(entries);
  if (capacity_ > 0 && entries.size() > capacity_) {
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - capacity_));
  }
  const bool same = std::equal(before.begin(), before.end(), entries.begin(), entries.end(),
                               [](const StoredIdiom& a, const StoredIdiom& b) {
                                 return a.idiom == b.idiom && a.time == b.time;
                               });
  if (same && !fresh) return true;
  if (!fresh) return Save(entries, attributes);
  // The notice says what was done, so it follows the save.
  const size_t earlier = notices_.size();
  setAside.replaced = Save(entries, attributes);
  notices_.insert(notices_.begin() + static_cast<std::ptrdiff_t>(earlier), setAside);
  return setAside.replaced;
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
  // Read under the lock too: on Windows a reader would make a save fail, and
  // a damaged file is set aside under it. A missing list stays missing.
  Change([&entries](std::vector<StoredIdiom>& held) { entries = held; }, false);
  return entries;
}

std::vector<StoredIdiom> IdiomStore::Peek() {
  std::vector<StoredIdiom> entries;
  fs::FileLock lock;
  if (const int error = lock.Acquire(fileName_, nullptr, fs::Links::kRefuse)) {
    if (error != ENOENT) {
      notices_.push_back(
          StoreNotice{error == ELOOP ? StoreNotice::kLink : StoreNotice::kCannotLock, fileName_, "", error});
    }
    return entries;
  }
  fs::FileAttributes attributes;
  size_t dropped = 0;
  if (Read(entries, attributes, dropped) == ReadResult::kDamaged) entries.clear();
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
