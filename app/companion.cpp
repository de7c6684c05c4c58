// SPDX-License-Identifier: Apache-2.0
// Every change reads the list's file afresh under its lock (IdiomStore), so
// the window and the console program can change the lists at once. None of
// it runs on the window's thread: the history is written by its own thread,
// the user's commands are carried out by the lists' thread (ListsWorker),
// and what they come to is shown when the window raises kListsDone. Only
// the window's thread reads the dictionary's data (the rows' pinyin, the
// Anki notes), between the steps that the lists' thread takes.
#include "app/companion.hpp"

#include <algorithm>
#include <ctime>

#include "app/anki_export.hpp"
#include "app/companion_texts.hpp"
#include "app/context_menu.hpp"
#include "app/entry.hpp"
#include "app/entry_pane_edit.hpp"
#include "app/idiom_chain.hpp"
#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"
#include "userstore/user_folder.hpp"

namespace dictionary {

namespace {

using namespace companion_texts;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// What was done with a list's unreadable bytes, and with the list.
std::string SetAsideMessage(const userstore::StoreNotice& notice) {
  // Dropped entries take precedence over the kind: a notice of kMovedAside with dropped at 1 still
  // gets kSomeUnreadable.
  const char* what = notice.dropped > 0                                  ? kSomeUnreadable
                     : notice.kind == userstore::StoreNotice::kMovedAside ? kSetAside
                     : notice.kind == userstore::StoreNotice::kKeptAside  ? kKeptAside
                                                                           : kCopiedAside;
  std::string text = FileMessage(what, notice.setAsideAs, 0);
  if (notice.replaced) text += std::string("\r\n") + (notice.dropped > 0 ? kOthersKept : kFreshList);
  return text;
}

// The idiom of record, "" for none.
std::string IdiomOfRecord(int32_t record) {
  // Record numbers run from 1 to DbRecordCount(). A valid record stays selected afterwards, and
  // Copy relies on that.
  if (record < 1 || record > DbRecordCount()) return "";
  DbSelectRecord(record);
  return DbGetField(idiom_fields::kIdiom);
}

}  // namespace

// An empty folder leaves historyWriter_, favouritesWatch_ and lists_ null, so the methods test
// them before use. All three are made together, and historyWriter_ must come before lists_, which
// is handed a reference to it.
Companion::Companion(const std::string& folder, int folderError, std::function<void()> wake)
    : folderError_(folderError) {
  if (folder.empty()) return;
  const std::string favourites = userstore::InFolder(folder, kFavouritesFile);
  const std::string history = userstore::InFolder(folder, kHistoryFile);
  historyWriter_ = std::make_unique<HistoryWriter>(history, kHistoryCapacity);
  favouritesWatch_ = std::make_unique<FavouritesWatch>(favourites);
  lists_ = std::make_unique<ListsWorker>(favourites, history, kHistoryCapacity, *historyWriter_, std::move(wake));
}

// Outcomes are taken in without a view or window, so nothing is shown or asked, but favourites are
// still noted and exports go on. An export needs a second round: the first outcome posts the
// write, the next Finish covers it, and the loop ends once a round brings no outcomes.
Companion::~Companion() {
  if (!lists_) return;
  // Taking an outcome in may post the next step (an export's write): carry
  // that out too.
  for (;;) {
    lists_->Finish();
    std::vector<ListsOutcome> outcomes = lists_->TakeOutcomes();
    if (outcomes.empty()) return;
    for (ListsOutcome& outcome : outcomes) TakeIn(std::move(outcome), nullptr, nullptr);
  }
}

void Companion::FlushHistory() {
  if (historyWriter_) historyWriter_->Flush();
}

void Companion::SettleFavourites() {
  if (favouritesWatch_) favouritesWatch_->Settle();
}

// The event loop calls HandleEvent first, so a newly selected entry is already on display when
// this runs. Cases that break end in ShowNotices, which can also report a missing lists folder;
// cases that return skip that report, so merely browsing entries does not raise it.
void Companion::Handle(View& view, CompanionView& window, const Event& event) {
  switch (event.kind) {
    case kControlEvent:
      if (event.control == kExitButton) EntryRead();
      // An entry is shown by a selection in the list, or by a key in the
      // search box that moves through the hits; Enter and a double click
      // choose it.
      if (event.control == kResultList ||
          (event.control == kSearchBox && event.type >= kNextHit && event.type <= kShowHit)) {
        const int32_t selected = view.SelectedIndex();
        if (selected != -1) EntryShown(window, view.ItemData(selected));
        // EntryShown must come first: it puts the idiom in unread_, which EntryRead then hands to
        // the history.
        if (event.type == kDoubleClicked || (event.control == kSearchBox && event.type == kShowHit)) EntryRead();
        ShowBackgroundNotices(window);
      }
      return;
    case kCloseRequest: EntryRead(); return;
    case kEntryChosen:
    case kEntryStayed:
      // For kEntryStayed, event.control carries the timer's number. A timer started for an earlier
      // entry no longer equals readTimer_ and must not mark the present one as read.
      if (event.kind == kEntryChosen || event.control == readTimer_) EntryRead();
      ShowBackgroundNotices(window);
      return;
    case kContextMenu: ShowMenu(window, event.control); break;
    case kToggleFavourite: ToggleFavourite(); break;
    case kCopyIdiom: Copy(view, false); break;
    case kCopyEntry: Copy(view, true); break;
    case kFollowChain: FollowChain(view, window, shownRecord_); return;
    case kOpenLists:
      window.OpenListsWindow();
      // The window opens before its rows are known; they are filled in by TakeIn when each
      // request's outcome arrives.
      Post(ListsRequest::List(kFavouritesTab));
      Post(ListsRequest::List(kHistoryTab));
      break;
    case kListTabChanged: Post(ListsRequest::List(window.ListTab())); break;
    case kListRowChosen: ChooseRow(view, window); break;
    case kListRowDeleted: DeleteRow(window); break;
    case kExportToAnki: ExportToAnki(window); break;
    case kClearHistory: Post(ListsRequest::CountHistory()); break;
    case kListsDone: ShowOutcomes(view, window); break;
    default: return;
  }
  ShowNotices(window);
}

// Makes record the one that the menu, copy and favourite commands act on. Showing the same record
// again changes nothing, so its timer is not restarted and an entry already read does not become
// unread. A record without an idiom leaves the previous one in place.
void Companion::EntryShown(CompanionView& window, int32_t record) {
  if (record == shownRecord_) return;
  const std::string idiom = IdiomOfRecord(record);
  if (idiom.empty()) return;
  shownRecord_ = record;
  // This overwrites an idiom still waiting, so an entry left before it counted as read does not
  // reach the history.
  unread_ = idiom;
  window.StartReadTimer(kReadAfterMs, ++readTimer_);
  if (!favouritesWatch_) return;
  // Holds is asked before Refresh, so the state shown here is what the watch knew before this
  // refresh.
  window.SetShownFavourite(favouritesWatch_->Holds(idiom));
  favouritesWatch_->Refresh();
}

void Companion::ShowMenu(CompanionView& window, int32_t control) {
  const std::string idiom = IdiomOfRecord(shownRecord_);
  const bool favourite = !idiom.empty() && favouritesWatch_ && favouritesWatch_->Holds(idiom);
  std::vector<MenuItem> items = CompanionMenu(favourite, !idiom.empty());
  // The entry pane's own editing commands come first.
  if (control == kEntryPane) items = EntryPaneMenu(window.EntryPaneEditState(), items);
  window.ShowContextMenu(control, items);
}

// Clearing unread_ makes repeated calls harmless: if Enter marks an entry as read and its timer
// fires later, the history is touched once.
void Companion::EntryRead() {
  if (unread_.empty()) return;
  if (historyWriter_) historyWriter_->Touch(unread_, Now());
  unread_.clear();
}

// The new state is not assumed here; the window is told of it from the outcome's listed flag, in
// TakeIn.
void Companion::ToggleFavourite() {
  const std::string idiom = IdiomOfRecord(shownRecord_);
  if (idiom.empty()) return;
  Post(ListsRequest::Toggle(idiom, Now()));
}

void Companion::Copy(View& view, bool wholeEntry) {
  // This is more than a test: it selects the shown record again, because ShowRows may have left
  // another one selected, and the next line reads whichever record is current.
  if (IdiomOfRecord(shownRecord_).empty()) return;
  view.CopyText(wholeEntry ? EntryText() : DbGetField(idiom_fields::kIdiom));
}

// Relies on rows_ being in the same order as the rows on display, as ShowRows leaves it. Another
// tab, no selection or a row past the end gives "".
std::string Companion::SelectedIdiom(CompanionView& window) {
  const int32_t tab = window.ListTab();
  const int32_t row = window.SelectedListRow();
  if ((tab != kFavouritesTab && tab != kHistoryTab) || row < 0) return "";
  const std::vector<std::string>& idioms = rows_[tab];
  return static_cast<size_t>(row) < idioms.size() ? idioms[static_cast<size_t>(row)] : "";
}

void Companion::ChooseRow(View& view, CompanionView& window) {
  const std::string idiom = SelectedIdiom(window);
  const int32_t record = idiom.empty() ? 0 : index_.RecordOf(idiom);
  // Record 0 means the dictionary does not have the idiom; such a row can be deleted but not
  // opened.
  if (record == 0) return;
  ShowEntry(view, record);
  // A row chosen counts as read at once, without waiting for the timer. If its entry is already
  // shown and read, unread_ is empty and nothing more is recorded.
  EntryShown(window, record);
  EntryRead();
}

void Companion::DeleteRow(CompanionView& window) {
  const std::string idiom = SelectedIdiom(window);
  if (idiom.empty()) return;
  Post(ListsRequest::Remove(window.ListTab(), idiom));
}

// First of three steps: this request brings back the favourites' entries, TakeIn turns them into
// notes and posts a write, and the write's outcome is what the user sees.
void Companion::ExportToAnki(CompanionView& window) {
  if (!lists_) return;
  const ExportChoice choice = window.AskExportFile("chengyu-anki.txt");
  if (choice.file.empty()) return;
  Post(ListsRequest::Export(choice.file, choice.card));
}

void Companion::Post(ListsRequest request) {
  if (!lists_) return;
  // Raised here and lowered in TakeIn, so pending_ counts the requests whose outcomes have not
  // been taken in.
  ++pending_;
  lists_->Post(std::move(request));
}

void Companion::ShowOutcomes(View& view, CompanionView& window) {
  if (!lists_) return;
  for (ListsOutcome& outcome : lists_->TakeOutcomes()) TakeIn(std::move(outcome), &view, &window);
}

void Companion::TakeIn(ListsOutcome outcome, View* view, CompanionView* window) {
  --pending_;
  // A reference into outcome, which stays valid below because only outcome.entries is moved from.
  const ListsRequest& request = outcome.request;
  const bool favourites = request.kind == ListsRequest::kToggle ||
                          (request.kind == ListsRequest::kRemove && request.tab == kFavouritesTab);
  // Bring the watch up to date before anything is shown, as the kRemove case asks it again. A
  // removal is noted as not held, a toggle by whether the idiom is now listed. The watch exists
  // whenever lists_ does.
  if (favourites && outcome.changed) {
    favouritesWatch_->Note(request.idiom, request.kind == ListsRequest::kToggle && outcome.listed);
  }
  // This stands before the test for a null view so that an export under way can still be finished
  // from the destructor.
  if (request.kind == ListsRequest::kExport) {
    std::vector<std::string> idioms;
    for (const userstore::StoredIdiom& entry : outcome.entries) idioms.push_back(entry.idiom);
    Post(ListsRequest::Write(request.file, AnkiNotes(idioms, index_, request.card)));
  }
  if (view == nullptr || window == nullptr) return;
  // The menu's command follows the idiom shown, which may have changed
  // since the command was given.
  const bool shown = favourites && IdiomOfRecord(shownRecord_) == request.idiom;
  switch (request.kind) {
    case ListsRequest::kToggle:
      if (shown) window->SetShownFavourite(outcome.listed);
      if (outcome.changed) view->ShowNote(outcome.listed ? kAddedNote : kRemovedNote);
      ShowRows(*window, kFavouritesTab, std::move(outcome.entries));
      break;
    case ListsRequest::kRemove:
      if (outcome.changed) view->ShowNote(request.tab == kHistoryTab ? kRemovedFromHistoryNote : kRemovedNote);
      if (shown) window->SetShownFavourite(favouritesWatch_->Holds(request.idiom));
      ShowRows(*window, request.tab, std::move(outcome.entries));
      break;
    case ListsRequest::kList: ShowRows(*window, request.tab, std::move(outcome.entries)); break;
    case ListsRequest::kCountHistory:
      // An empty history raises no question, and the clearing is posted only once the user
      // confirms it.
      if (!outcome.entries.empty() &&
          window->Confirm(kListsTitle, ClearHistoryQuestion(outcome.entries.size()), kClearHistoryButton)) {
        Post(ListsRequest::ClearHistory());
      }
      break;
    case ListsRequest::kClearHistory: ShowRows(*window, kHistoryTab, std::move(outcome.entries)); break;
    case ListsRequest::kExport: break;
    case ListsRequest::kWrite:
      if (outcome.error != 0) {
        window->ShowNotice(kListsTitle, FileMessage(kCannotExport, request.file, outcome.error));
      } else {
        view->ShowNote(ExportedNote(request.file));
      }
      break;
  }
  ShowStoreNotices(*window, outcome.notices);
}

// The idioms kept and the rows shown are built in one pass so that a row number finds its idiom.
// History entries a, b, c become c, b, a in both.
void Companion::ShowRows(CompanionView& window, int32_t tab, std::vector<userstore::StoredIdiom> entries) {
  // The history shows the latest first; the favourites in the order added.
  if (tab == kHistoryTab) std::reverse(entries.begin(), entries.end());
  std::vector<std::string>& idioms = rows_[tab];
  idioms.clear();
  std::vector<std::string> rows;
  for (const userstore::StoredIdiom& entry : entries) {
    idioms.push_back(entry.idiom);
    const int32_t record = index_.RecordOf(entry.idiom);
    // An idiom that the data lacks still gets a row; skipping it would shift the later rows away
    // from their idioms.
    if (record == 0) {
      rows.push_back(entry.idiom + "  " + kNotInData);
      continue;
    }
    DbSelectRecord(record);
    rows.push_back(entry.idiom + "  " + DbGetField(idiom_fields::kPinyin));
  }
  window.SetListRows(tab, rows);
}

void Companion::ShowBackgroundNotices(CompanionView& window) {
  if (!historyWriter_) return;
  // A failing disk would fail every entry shown: say it once a session.
  const auto once = [this, &window](std::vector<userstore::StoreNotice> notices, bool& reported) {
    if (!notices.empty() && !reported) ShowStoreNotices(window, {notices.front()});
    reported = reported || !notices.empty();
  };
  once(historyWriter_->TakeNotices(), historyReported_);
  once(favouritesWatch_->TakeNotices(), watchReported_);
}

void Companion::ShowNotices(CompanionView& window) {
  // Without a lists folder each command that ends here would fail alike, so the reason is given
  // the first time only.
  if (!lists_) {
    if (!folderReported_) window.ShowNotice(kListsTitle, FileMessage(kNoFolder, "", folderError_));
    folderReported_ = true;
    return;
  }
  ShowBackgroundNotices(window);
}

void Companion::ShowStoreNotices(CompanionView& window, const std::vector<userstore::StoreNotice>& notices) {
  for (const userstore::StoreNotice& notice : notices) {
    switch (notice.kind) {
      case userstore::StoreNotice::kMovedAside:
      case userstore::StoreNotice::kCopiedAside:
      case userstore::StoreNotice::kKeptAside: window.ShowNotice(kListsTitle, SetAsideMessage(notice)); break;
      case userstore::StoreNotice::kCannotSetAside:
        window.ShowNotice(kListsTitle, FileMessage(kCannotSetAside, notice.file, notice.cause));
        break;
      case userstore::StoreNotice::kLink:
        // Cause 0 makes FileMessage leave out the line with the cause.
        window.ShowNotice(kListsTitle, FileMessage(kLinkRefused, notice.file, 0));
        break;
      case userstore::StoreNotice::kCannotRead:
        window.ShowNotice(kListsTitle, FileMessage(kCannotRead, notice.file, notice.cause));
        break;
      case userstore::StoreNotice::kCannotLock:
        window.ShowNotice(kListsTitle, FileMessage(kCannotLock, notice.file, notice.cause));
        break;
      case userstore::StoreNotice::kCannotSave:
        window.ShowNotice(kListsTitle, FileMessage(kCannotSave, notice.file, notice.cause));
        break;
    }
  }
}

}  // namespace dictionary
