// SPDX-License-Identifier: Apache-2.0
// The thread waits for a request or a second, compares the file's stamp
// with the one it read last, and reads the list only when it differs. A
// read that a Note overtook is thrown away and made again, so a note is
// never undone by an older read.
#include "app/favourites_watch.hpp"

#include <chrono>
#include <utility>

namespace dictionary {

FavouritesWatch::FavouritesWatch(std::string fileName)
    : store_(std::move(fileName), 0), thread_([this] { Run(); }) {}

FavouritesWatch::~FavouritesWatch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool FavouritesWatch::Holds(const std::string& idiom) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listed_.count(idiom) != 0;
}

void FavouritesWatch::Note(const std::string& idiom, bool listed) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++notes_;
  if (listed) {
    listed_.insert(idiom);
  } else {
    listed_.erase(idiom);
  }
}

void FavouritesWatch::Refresh() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++asked_;
  }
  changed_.notify_all();
}

void FavouritesWatch::Settle() {
  std::unique_lock<std::mutex> lock(mutex_);
  const uint64_t wanted = ++asked_;
  changed_.notify_all();
  changed_.wait(lock, [this, wanted] { return looked_ >= wanted || ending_; });
}

std::vector<userstore::StoreNotice> FavouritesWatch::TakeNotices() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(notices_, {});
}

void FavouritesWatch::Run() {
  std::optional<userstore::FileStamp> readAt;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait_for(lock, std::chrono::seconds(1), [this] { return asked_ > looked_ || ending_; });
    if (ending_) return;
    const uint64_t asked = asked_;
    const uint64_t notes = notes_;
    lock.unlock();
    userstore::FileStamp stamp;
    const std::optional<userstore::FileStamp> now =
        userstore::StampOf(store_.fileName(), stamp) ? std::optional(stamp) : std::nullopt;
    std::optional<std::unordered_set<std::string>> read;
    if (now != readAt || !now) {
      read.emplace();
      for (userstore::StoredIdiom& entry : store_.Peek()) read->insert(std::move(entry.idiom));
    }
    std::vector<userstore::StoreNotice> notices = store_.TakeNotices();
    lock.lock();
    // A look a second finds a failing file again and again: keep one say.
    if (notices_.empty()) notices_ = std::move(notices);
    if (read && notes == notes_) {
      listed_.swap(*read);
      readAt = now;
    } else if (read) {
      readAt.reset();  // overtaken by a note: read again at the next look
      ++asked_;
    }
    looked_ = asked;
    changed_.notify_all();
  }
}

}  // namespace dictionary
