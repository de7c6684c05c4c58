// SPDX-License-Identifier: Apache-2.0
// One list of idioms that the user keeps (the favourites or the history):
// each entry an idiom's text with the time it was added or last shown, kept
// in a database file of the user's own.
//
// Every change takes the file's lock, reads the file afresh, changes it and
// saves it through the engine's save (temporary file, sync, rename), so two
// processes that change one list lose no entry and a kill loses nothing that
// was saved. A file that is damaged or holds something else is copied aside
// under a new name and the list starts afresh.
//
// Invariant: the file holds each idiom once, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "userstore/user_folder.hpp"

namespace userstore {

struct StoredIdiom {
  std::string idiom;  // the idiom's text as the dictionary stores it (GBK)
  int64_t time = 0;   // seconds since 1970 when it was added or last shown
};

// Something about the list's file that the user should hear of.
struct StoreNotice {
  enum Kind {
    kSetAside,     // the file could not be read as a list; copied to setAsideAs, a fresh list started
    kCannotRead,   // the file could not be read (cause); the change was not made
    kCannotLock,   // the file could not be locked (cause); the change was not made
    kCannotSave,   // the change could not be saved (cause); the file is as it was
  };
  Kind kind;
  std::string file;        // the list's file, as the engine spells file names
  std::string setAsideAs;  // kSetAside: where the old file now is
  int32_t cause = 0;       // an errno value or one of the engine's kDb causes
};

class IdiomStore {
 public:
  // The list kept in fileName; capacity > 0 keeps at most that many
  // entries, dropping the oldest. The file's folder must exist.
  IdiomStore(std::string fileName, size_t capacity);

  // Adds idiom with time as the newest entry unless it is listed already.
  // Returns false when the change could not be made (see TakeNotices).
  bool Add(std::string_view idiom, int64_t time);
  // Takes idiom off the list. Returns false when the change could not be made.
  bool Remove(std::string_view idiom);
  // Makes idiom the newest entry with time, adding it when absent.
  bool Touch(std::string_view idiom, int64_t time);
  // Empties the list.
  bool Clear();
  // Returns the entries, oldest first, read under the lock; none when the
  // file cannot be read.
  std::vector<StoredIdiom> List();
  // Returns whether idiom is listed. Reads the file again only when it has
  // changed (its time or size) since Holds last read it.
  bool Holds(std::string_view idiom);

  // Returns the notices since the last call, oldest first, and forgets them.
  std::vector<StoreNotice> TakeNotices();

  const std::string& fileName() const { return fileName_; }

 private:
  enum class ReadResult { kRead, kDamaged, kUnreadable };
  // Reads the file's entries; kDamaged for a file that is no list.
  ReadResult Read(std::vector<StoredIdiom>& entries);
  // Copies the damaged file aside (lock held); false when it cannot be.
  bool SetAside();
  bool Save(const std::vector<StoredIdiom>& entries);
  // Runs edit on the entries read under the lock and saves the result.
  template <typename Edit>
  bool Change(Edit edit);

  std::string fileName_;
  size_t capacity_;
  std::vector<StoreNotice> notices_;
  // What Holds last read, and the file's stamp then.
  std::vector<StoredIdiom> held_;
  std::optional<FileStamp> heldStamp_;
};

}  // namespace userstore
