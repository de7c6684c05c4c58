// SPDX-License-Identifier: Apache-2.0
// The user's own commands on the lists (Ctrl+D, filling the 生词本 window,
// its Delete, 清空历史, the Anki export) carried out on a thread of their
// own, so that none of them makes the window wait for a list's lock or for
// the disk: the window's thread posts a request and goes on; the thread
// carries the requests out in order and hands each outcome back, waking the
// window when outcomes start to wait.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/anki_export.hpp"
#include "app/companion_view.hpp"
#include "app/history_writer.hpp"
#include "userstore/idiom_store.hpp"

namespace dictionary {

// What the window asks of the lists.
struct ListsRequest {
  enum Kind {
    kToggle,        // idiom into the favourites with time, or out when listed; then list them
    kList,          // list tab's list
    kRemove,        // idiom off tab's list; then list it
    kCountHistory,  // list the history, for the question whether to empty it
    kClearHistory,  // empty the history; then list it
    kExport,        // list the favourites, for the notes (of card's kind) to write to file
    kWrite,         // write text (the Anki notes) to file
  };
  Kind kind = kList;
  int32_t tab = kFavouritesTab;      // kList, kRemove: the list, kFavouritesTab or kHistoryTab
  std::string idiom;                 // kToggle, kRemove
  int64_t time = 0;                  // kToggle
  std::string file;                  // kExport, kWrite: as the engine spells file names
  AnkiCard card = AnkiCard::kBasic;  // kExport
  std::string text;                  // kWrite

  // The request of each kind, with what it carries.
  static ListsRequest Toggle(std::string idiom, int64_t time) {
    ListsRequest request;
    request.kind = kToggle;
    request.idiom = std::move(idiom);
    request.time = time;
    return request;
  }
  static ListsRequest List(int32_t tab) {
    ListsRequest request;
    request.kind = kList;
    request.tab = tab;
    return request;
  }
  static ListsRequest Remove(int32_t tab, std::string idiom) {
    ListsRequest request = List(tab);
    request.kind = kRemove;
    request.idiom = std::move(idiom);
    return request;
  }
  static ListsRequest CountHistory() {
    ListsRequest request;
    request.kind = kCountHistory;
    return request;
  }
  static ListsRequest ClearHistory() {
    ListsRequest request;
    request.kind = kClearHistory;
    return request;
  }
  static ListsRequest Export(std::string file, AnkiCard card) {
    ListsRequest request;
    request.kind = kExport;
    request.file = std::move(file);
    request.card = card;
    return request;
  }
  static ListsRequest Write(std::string file, std::string text) {
    ListsRequest request = Export(std::move(file), AnkiCard::kBasic);
    request.kind = kWrite;
    request.text = std::move(text);
    return request;
  }
};

// What a request came to.
struct ListsOutcome {
  ListsRequest request;  // the request, without its text
  bool changed = false;  // kToggle, kRemove: the list was changed
  bool listed = false;   // kToggle: idiom is a favourite now (as before when unchanged)
  // kToggle, kExport: the favourites; kList, kRemove: tab's list;
  // kCountHistory, kClearHistory: the history. Oldest first; none when the
  // file cannot be read.
  std::vector<userstore::StoredIdiom> entries;
  int error = 0;  // kWrite: 0, or the cause
  std::vector<userstore::StoreNotice> notices;  // what the stores had to say, oldest first
};

class ListsWorker {
 public:
  // Keeps the favourites in favouritesFile and the history in historyFile
  // (at most historyCapacity entries; the entries shown that history queued
  // are saved before the history is read). wake runs on the worker's thread
  // each time outcomes start to wait.
  ListsWorker(std::string favouritesFile, std::string historyFile, size_t historyCapacity, HistoryWriter& history,
              std::function<void()> wake);
  // Carries out every request still queued, then ends the thread.
  ~ListsWorker();
  ListsWorker(const ListsWorker&) = delete;
  ListsWorker& operator=(const ListsWorker&) = delete;

  // Queues request; returns at once.
  void Post(ListsRequest request);
  // Returns the outcomes waiting, in the order of their requests, and
  // forgets them; never waits for the disk or a list's lock.
  std::vector<ListsOutcome> TakeOutcomes();
  // Returns once every request queued before the call is carried out.
  void Finish();

 private:
  void Run();
  ListsOutcome CarryOut(ListsRequest request);
  // The store of tab's list; the history's once the entries shown are in it.
  userstore::IdiomStore& Store(int32_t tab);

  userstore::IdiomStore favourites_;
  userstore::IdiomStore history_;
  HistoryWriter& historyWriter_;
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ListsRequest> queue_;
  bool working_ = false;
  bool ending_ = false;
  std::vector<ListsOutcome> outcomes_;
  std::thread thread_;
};

}  // namespace dictionary
