// SPDX-License-Identifier: Apache-2.0
// The learner's companion: the favourites (生词本) and the history kept in
// the user's data folder, and what the window does with them. It handles
// the events of kinds 20 to 39 and notes each entry that the main window
// shows, so the window layers only raise events and show texts. The lists
// are read and saved on threads of their own: a command's outcome comes
// back as a kListsDone event and is shown then.
//
// The history holds the entries read, not every entry passed by: an entry
// counts as read when it stays shown kReadAfterMs, when it is chosen (Enter
// in the search box, a click or Enter on the result list, a row of the
// lists window), and when it is the last one shown as the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/companion_view.hpp"
#include "app/events.hpp"
#include "app/favourites_watch.hpp"
#include "app/history_writer.hpp"
#include "app/idiom_index.hpp"
#include "app/lists_worker.hpp"
#include "app/view.hpp"
#include "userstore/idiom_store.hpp"

namespace dictionary {

// The most entries the history keeps.
inline constexpr size_t kHistoryCapacity = 1000;

// How long an entry stays shown before the history counts it as read.
inline constexpr int32_t kReadAfterMs = 1500;

// The files of the two lists in the user's data folder.
inline constexpr const char* kFavouritesFile = "favourites.vrn";
inline constexpr const char* kHistoryFile = "history.vrn";

class Companion {
 public:
  // Keeps the lists in folder, the user's data folder as the engine spells
  // file names; with "" (no such folder: folderError says why) the lists
  // stay empty and each change says so on the view. wake runs on the lists'
  // thread whenever outcomes start to wait; it is to make the window raise
  // kListsDone (CompanionView::PostListsDone).
  Companion(const std::string& folder, int folderError, std::function<void()> wake);
  // Carries out every command still pending (an export is still written)
  // and saves the history still queued; shows nothing more.
  ~Companion();

  // Runs after HandleEvent on every event, the last one included: handles
  // the companion's own events, and for the result list's events notes the
  // entry shown (history, the menu's favourite command). Messages go to
  // window.ShowNotice.
  void Handle(View& view, CompanionView& window, const Event& event);

  // Returns once the history holds every entry shown so far.
  void FlushHistory();
  // Whether a command on the lists waits for its outcome to be shown: a
  // kListsDone event is then still to come (for tests that run the loop).
  bool ListsPending() const { return pending_ > 0; }
  // Returns once the favourites' copy has looked at the file (for tests).
  void SettleFavourites();

 private:
  // Notes that the entry of record is shown in the main window, not read
  // yet, and starts the read timer.
  void EntryShown(CompanionView& window, int32_t record);
  // Records the entry shown in the history if it is not there as read yet.
  void EntryRead();
  // Shows control's right-click menu with the commands for the entry shown.
  void ShowMenu(CompanionView& window, int32_t control);
  void ToggleFavourite();
  void Copy(View& view, bool wholeEntry);
  void ChooseRow(View& view, CompanionView& window);
  void DeleteRow(CompanionView& window);
  void ExportToAnki(CompanionView& window);
  // Hands request to the lists' thread.
  void Post(ListsRequest request);
  // Shows what the lists' thread has done since it was last asked.
  void ShowOutcomes(View& view, CompanionView& window);
  // Takes in outcome: notes a change in the favourites' copy, hands on the
  // next step of an export, and shows the rest on view and window (none
  // once the window is closed: both null).
  void TakeIn(ListsOutcome outcome, View* view, CompanionView* window);
  // Shows entries (oldest first) as tab's rows in the lists window.
  void ShowRows(CompanionView& window, int32_t tab, std::vector<userstore::StoredIdiom> entries);
  // Shows what the stores have to say, and the folder's failure once.
  void ShowNotices(CompanionView& window);
  // Shows the first failure of the session of the history writer and of
  // the favourites' watch: the window goes on without them.
  void ShowBackgroundNotices(CompanionView& window);
  void ShowStoreNotices(CompanionView& window, const std::vector<userstore::StoreNotice>& notices);
  // The idiom of the lists window's selected row, empty for none.
  std::string SelectedIdiom(CompanionView& window);

  int folderError_;
  bool folderReported_ = false;
  bool historyReported_ = false;
  bool watchReported_ = false;
  std::unique_ptr<HistoryWriter> historyWriter_;
  // Whether the shown idiom is a favourite, known without the list's lock.
  std::unique_ptr<FavouritesWatch> favouritesWatch_;
  // The user's commands on the lists; made last, so ended first.
  std::unique_ptr<ListsWorker> lists_;
  // Requests posted whose outcomes are not taken in yet.
  int pending_ = 0;
  IdiomIndex index_;
  int32_t shownRecord_ = 0;
  // The idiom shown and not yet read, "" for none; the read timer's number.
  std::string unread_;
  int32_t readTimer_ = 0;
  // The idioms of each tab's rows, in row order.
  std::vector<std::string> rows_[2];
};

}  // namespace dictionary
