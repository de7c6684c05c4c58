// SPDX-License-Identifier: Apache-2.0
// One thread takes the queued requests in order and carries each out
// through the stores, which only it touches; the window's thread only
// queues and takes the outcomes. The wake-up goes out when the first
// outcome starts to wait: the window takes every waiting outcome at each
// wake-up, so there is never one wake-up too many.
#include "app/lists_worker.hpp"

#include <utility>

#include "app/anki_export.hpp"

namespace dictionary {

ListsWorker::ListsWorker(std::string favouritesFile, std::string historyFile, size_t historyCapacity,
                         HistoryWriter& history, std::function<void()> wake)
    : favourites_(std::move(favouritesFile), 0),
      history_(std::move(historyFile), historyCapacity),
      historyWriter_(history),
      wake_(std::move(wake)),
      thread_([this] { Run(); }) {}

ListsWorker::~ListsWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ListsWorker::Post(ListsRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
  }
  changed_.notify_all();
}

std::vector<ListsOutcome> ListsWorker::TakeOutcomes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(outcomes_, {});
}

void ListsWorker::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !working_; });
}

void ListsWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
    if (queue_.empty()) return;
    ListsRequest request = std::move(queue_.front());
    queue_.pop_front();
    working_ = true;
    lock.unlock();
    ListsOutcome outcome = CarryOut(std::move(request));
    lock.lock();
    working_ = false;
    const bool first = outcomes_.empty();
    outcomes_.push_back(std::move(outcome));
    changed_.notify_all();
    if (first && wake_) {
      lock.unlock();
      wake_();
      lock.lock();
    }
  }
}

userstore::IdiomStore& ListsWorker::Store(int32_t tab) {
  if (tab != kHistoryTab) return favourites_;
  historyWriter_.Flush();
  return history_;
}

ListsOutcome ListsWorker::CarryOut(ListsRequest request) {
  ListsOutcome outcome;
  switch (request.kind) {
    case ListsRequest::kToggle: {
      const bool listed = favourites_.Holds(request.idiom);
      outcome.changed = listed ? favourites_.Remove(request.idiom) : favourites_.Add(request.idiom, request.time);
      outcome.listed = outcome.changed ? !listed : listed;
      outcome.entries = favourites_.List();
      break;
    }
    case ListsRequest::kList: outcome.entries = Store(request.tab).List(); break;
    case ListsRequest::kRemove: {
      userstore::IdiomStore& store = Store(request.tab);
      outcome.changed = store.Remove(request.idiom);
      outcome.entries = store.List();
      break;
    }
    case ListsRequest::kCountHistory: outcome.entries = Store(kHistoryTab).List(); break;
    case ListsRequest::kClearHistory:
      Store(kHistoryTab).Clear();
      outcome.entries = history_.List();
      break;
    case ListsRequest::kExport: outcome.entries = favourites_.List(); break;
    case ListsRequest::kWrite: outcome.error = WriteAnkiFile(request.file, request.text); break;
  }
  outcome.notices = favourites_.TakeNotices();
  std::vector<userstore::StoreNotice> more = history_.TakeNotices();
  outcome.notices.insert(outcome.notices.end(), more.begin(), more.end());
  std::string().swap(request.text);  // the notes are written: let them go
  outcome.request = std::move(request);
  return outcome;
}

}  // namespace dictionary
