// SPDX-License-Identifier: Apache-2.0
// One thread takes the queued touches in order and saves each through the
// store; the window's thread only queues, waits in Flush before it reads the
// history back, and collects the notices.
#include "app/history_writer.hpp"

#include <utility>

namespace dictionary {

HistoryWriter::HistoryWriter(std::string fileName, size_t capacity)
    : store_(std::move(fileName), capacity), thread_([this] { Run(); }) {}

HistoryWriter::~HistoryWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void HistoryWriter::Touch(std::string idiom, int64_t time) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(userstore::StoredIdiom{std::move(idiom), time});
  }
  changed_.notify_all();
}

void HistoryWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::vector<userstore::StoreNotice> HistoryWriter::TakeNotices() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(notices_, {});
}

void HistoryWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
    if (queue_.empty()) return;
    const userstore::StoredIdiom entry = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    store_.Touch(entry.idiom, entry.time);
    std::vector<userstore::StoreNotice> notices = store_.TakeNotices();
    lock.lock();
    writing_ = false;
    notices_.insert(notices_.end(), notices.begin(), notices.end());
    changed_.notify_all();
  }
}

}  // namespace dictionary
