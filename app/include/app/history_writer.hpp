// SPDX-License-Identifier: Apache-2.0
// Writes the history on a thread of its own, so that showing an entry never
// waits for a save: the window hands over the idiom and goes on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "userstore/idiom_store.hpp"

namespace dictionary {

class HistoryWriter {
 public:
  // Writes to the history kept in fileName, at most capacity entries.
  HistoryWriter(std::string fileName, size_t capacity);
  // Saves what is still queued, then ends the thread.
  ~HistoryWriter();
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  // Queues idiom to become the newest entry with time; returns at once.
  void Touch(std::string idiom, int64_t time);
  // Returns once everything queued before the call is saved (or failed).
  void Flush();
  // Returns the store's notices since the last call.
  std::vector<userstore::StoreNotice> TakeNotices();

 private:
  void Run();

  userstore::IdiomStore store_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<userstore::StoredIdiom> queue_;
  bool writing_ = false;
  bool ending_ = false;
  std::vector<userstore::StoreNotice> notices_;
  std::thread thread_;
};

}  // namespace dictionary
