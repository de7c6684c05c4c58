// SPDX-License-Identifier: Apache-2.0
// Which idioms the favourites hold, known at once on the window's thread:
// a thread of its own reads the list again (under its lock) whenever the
// file's stamp has changed since it last read it, looking when asked and
// once a second; the window notes its own saves at once. So showing an entry
// never waits for the list's lock or for the disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"

namespace dictionary {

class FavouritesWatch {
 public:
  // Watches the favourites kept in fileName, reading them at once.
  explicit FavouritesWatch(std::string fileName);
  // Ends the thread once its read under way is done.
  ~FavouritesWatch();
  FavouritesWatch(const FavouritesWatch&) = delete;
  FavouritesWatch& operator=(const FavouritesWatch&) = delete;

  // Whether idiom was listed at the last read or note; never waits for the
  // disk or the list's lock.
  bool Holds(const std::string& idiom) const;
  // Notes that this process has saved idiom as listed or not.
  void Note(const std::string& idiom, bool listed);
  // Asks for a look at the file soon; returns at once.
  void Refresh();
  // Returns once a look asked for by this call is done (for tests).
  void Settle();
  // Returns the store's notices of the first look since the last call
  // that had any.
  std::vector<userstore::StoreNotice> TakeNotices();

 private:
  void Run();

  userstore::IdiomStore store_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_set<std::string> listed_;
  uint64_t asked_ = 1;   // looks asked for; the first at the start
  uint64_t looked_ = 0;  // looks done
  uint64_t notes_ = 0;   // Note calls, so that a read made meanwhile is read again
  bool ending_ = false;
  std::vector<userstore::StoreNotice> notices_;
  std::thread thread_;
};

}  // namespace dictionary
