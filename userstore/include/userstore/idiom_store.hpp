// SPDX-License-Identifier: Apache-2.0
// One list of idioms that the user keeps (the favourites or the history):
// each entry an idiom's text with the time it was added or last shown, kept
// in a database file of the user's own.
//
// Every change takes the file's lock, reads the file afresh, changes it and
// saves it through the environment (temporary file, sync, rename),
// keeping the file's mode, owner and group, so two processes that change
// one list lose no entry and a kill loses nothing that was saved. No call
// goes through a symbolic link (on Windows, a reparse point) at the list's
// name. A file that is no list is set aside once, renamed or copied
// (readable by its owner alone), before a fresh list replaces it; a file
// with some unreadable entries is copied aside before the rest are saved.
//
// Invariant: the file holds each idiom once, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "recorddb/env.hpp"
#include "recorddb/file_system.hpp"
#include "userstore/user_folder.hpp"

namespace userstore {

struct StoredIdiom {
  std::string idiom;  // the idiom's text as the dictionary stores it (GBK)
  int64_t time = 0;   // seconds since 1970 when it was added or last shown
};

// Something about the list's file that the user should hear of.
struct StoreNotice {
  enum Kind {
    kMovedAside,      // the file was no list: renamed to setAsideAs
    kCopiedAside,     // the file (or dropped of its entries) was unreadable: its bytes copied to setAsideAs
    kKeptAside,       // as kCopiedAside, but setAsideAs held those bytes already: no copy made
    kCannotSetAside,  // the file was unreadable and could be neither renamed nor copied (cause): left as it is
    kLink,            // a link is at the list's name: nothing was read, written or copied
    kCannotRead,      // the file could not be read (cause); the change was not made
    kCannotLock,      // the file could not be locked (cause); the change was not made
    kCannotSave,      // the change could not be saved (cause); the file is as it was
  };
  Kind kind;
  std::string file;        // the list's file, as the engine spells file names
  std::string setAsideAs;  // kMovedAside, kCopiedAside, kKeptAside: where the unreadable bytes are
  int32_t cause = 0;       // an errno value or one of the engine's kDb causes
  size_t dropped = 0;      // the set-aside kinds: entries that could not be read; 0 when the whole file could not
  bool replaced = false;   // the set-aside kinds: the list's file now holds what could be read (else as it was)
};

class IdiomStore {
 public:
  // The list kept in fileName; capacity > 0 keeps at most that many
  // entries, dropping the oldest. The file's folder must exist. Every file
  // call goes through env, which must outlive the store.
  IdiomStore(std::string fileName, size_t capacity, recorddb::Env& env = recorddb::Env::Default());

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
  // file cannot be read. Time linear in the file's size.
  std::vector<StoredIdiom> List();
  // Returns the entries that can be read, as List does, but changes
  // nothing: a damaged file is left for the next change to set aside.
  std::vector<StoredIdiom> Peek();
  // Returns whether idiom is listed. Reads the file again only when it has
  // changed (its time or size) since Holds last read it.
  bool Holds(std::string_view idiom);

  // Returns the notices since the last call, oldest first, and forgets them.
  std::vector<StoreNotice> TakeNotices();

  const std::string& fileName() const { return fileName_; }
  // The environment through which every file call goes.
  recorddb::Env& env() const { return env_; }

 private:
  enum class ReadResult { kRead, kPartly, kDamaged, kUnreadable };
  // Reads the file's entries and what a save keeps of it; kDamaged for a
  // file that is no list, kPartly when some of its entries are none (the
  // rest are read; dropped counts the others).
  ReadResult Read(std::vector<StoredIdiom>& entries, recorddb::fs::FileAttributes& attributes, size_t& dropped);
  // Sets the unreadable file aside (lock held), renaming it only when
  // mayMove; fills notice, or adds kCannotSetAside and returns false.
  bool SetAside(bool mayMove, StoreNotice& notice);
  bool Save(const std::vector<StoredIdiom>& entries, const recorddb::fs::FileAttributes& attributes);
  // Runs edit on the entries read under the lock and saves the result;
  // creates a missing file only when creates is true.
  template <typename Edit>
  bool Change(Edit edit, bool creates = true);

  std::string fileName_;
  size_t capacity_;
  recorddb::Env& env_;
  std::vector<StoreNotice> notices_;
  // What Holds last read, and the file's stamp then.
  std::vector<StoredIdiom> held_;
  std::optional<FileStamp> heldStamp_;
};

}  // namespace userstore
