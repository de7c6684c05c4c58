// SPDX-License-Identifier: Apache-2.0
// Every change reads the list's file afresh under its lock (IdiomStore), so
// the window and the console program can change the lists at once. The
// history is written by its own thread; reading it back waits for that
// thread first.
#include "app/companion.hpp"

#include <algorithm>
#include <ctime>

#include "app/anki_export.hpp"
#include "app/companion_texts.hpp"
#include "app/entry.hpp"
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
  if (record < 1 || record > DbRecordCount()) return "";
  DbSelectRecord(record);
  return DbGetField(idiom_fields::kIdiom);
}

}  // namespace

Companion::Companion(const std::string& folder, int folderError) : folderError_(folderError) {
  if (folder.empty()) return;
  favourites_.emplace(userstore::InFolder(folder, kFavouritesFile), 0);
  history_.emplace(userstore::InFolder(folder, kHistoryFile), kHistoryCapacity);
  historyWriter_ = std::make_unique<HistoryWriter>(userstore::InFolder(folder, kHistoryFile), kHistoryCapacity);
  favouritesWatch_ = std::make_unique<FavouritesWatch>(userstore::InFolder(folder, kFavouritesFile));
}

Companion::~Companion() = default;

void Companion::FlushHistory() {
  if (historyWriter_) historyWriter_->Flush();
}

void Companion::SettleFavourites() {
  if (favouritesWatch_) favouritesWatch_->Settle();
}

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
        if (event.type == kDoubleClicked || (event.control == kSearchBox && event.type == kShowHit)) EntryRead();
        ShowBackgroundNotices(window);
      }
      return;
    case kCloseRequest: EntryRead(); return;
    case kEntryChosen:
    case kEntryStayed:
      if (event.kind == kEntryChosen || event.control == readTimer_) EntryRead();
      ShowBackgroundNotices(window);
      return;
    case kContextMenu: window.ShowContextMenu(event.control, !IdiomOfRecord(shownRecord_).empty()); break;
    case kToggleFavourite: ToggleFavourite(view, window); break;
    case kCopyIdiom: Copy(view, false); break;
    case kCopyEntry: Copy(view, true); break;
    case kFollowChain: FollowChain(view, window, shownRecord_); return;
    case kOpenLists:
      window.OpenListsWindow();
      FillList(window, kFavouritesTab);
      FillList(window, kHistoryTab);
      break;
    case kListTabChanged: FillList(window, window.ListTab()); break;
    case kListRowChosen: ChooseRow(view, window); break;
    case kListRowDeleted: DeleteRow(view, window); break;
    case kExportToAnki: ExportToAnki(view, window); break;
    case kClearHistory: ClearHistory(window); break;
    default: return;
  }
  ShowNotices(window);
}

void Companion::EntryShown(CompanionView& window, int32_t record) {
  if (record == shownRecord_) return;
  const std::string idiom = IdiomOfRecord(record);
  if (idiom.empty()) return;
  shownRecord_ = record;
  unread_ = idiom;
  window.StartReadTimer(kReadAfterMs, ++readTimer_);
  if (!favouritesWatch_) return;
  window.SetShownFavourite(favouritesWatch_->Holds(idiom));
  favouritesWatch_->Refresh();
}

void Companion::EntryRead() {
  if (unread_.empty()) return;
  if (historyWriter_) historyWriter_->Touch(unread_, Now());
  unread_.clear();
}

void Companion::ToggleFavourite(View& view, CompanionView& window) {
  const std::string idiom = IdiomOfRecord(shownRecord_);
  if (idiom.empty() || !favourites_) return;
  const bool listed = favourites_->Holds(idiom);
  const bool changed = listed ? favourites_->Remove(idiom) : favourites_->Add(idiom, Now());
  if (changed) favouritesWatch_->Note(idiom, !listed);
  window.SetShownFavourite(changed ? !listed : listed);
  if (changed) view.ShowNote(listed ? kRemovedNote : kAddedNote);
  FillList(window, kFavouritesTab);
}

void Companion::Copy(View& view, bool wholeEntry) {
  if (IdiomOfRecord(shownRecord_).empty()) return;
  view.CopyText(wholeEntry ? EntryText() : DbGetField(idiom_fields::kIdiom));
}

void Companion::FillList(CompanionView& window, int32_t tab) {
  if (tab == kHistoryTab) FlushHistory();
  std::vector<userstore::StoredIdiom> entries;
  if (favourites_) entries = tab == kFavouritesTab ? favourites_->List() : history_->List();
  // The history shows the latest first; the favourites in the order added.
  if (tab == kHistoryTab) std::reverse(entries.begin(), entries.end());
  std::vector<std::string>& idioms = rows_[tab];
  idioms.clear();
  std::vector<std::string> rows;
  for (const userstore::StoredIdiom& entry : entries) {
    idioms.push_back(entry.idiom);
    const int32_t record = index_.RecordOf(entry.idiom);
    if (record == 0) {
      rows.push_back(entry.idiom + "  " + kNotInData);
      continue;
    }
    DbSelectRecord(record);
    rows.push_back(entry.idiom + "  " + DbGetField(idiom_fields::kPinyin));
  }
  window.SetListRows(tab, rows);
}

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
  if (record == 0) return;
  ShowEntry(view, record);
  EntryShown(window, record);
  EntryRead();
}

void Companion::DeleteRow(View& view, CompanionView& window) {
  const std::string idiom = SelectedIdiom(window);
  if (idiom.empty() || !favourites_) return;
  const int32_t tab = window.ListTab();
  if (tab == kHistoryTab) {
    FlushHistory();
    if (history_->Remove(idiom)) view.ShowNote(kRemovedFromHistoryNote);
  } else {
    if (favourites_->Remove(idiom)) {
      favouritesWatch_->Note(idiom, false);
      view.ShowNote(kRemovedNote);
    }
    if (IdiomOfRecord(shownRecord_) == idiom) window.SetShownFavourite(favouritesWatch_->Holds(idiom));
  }
  FillList(window, tab);
}

void Companion::ExportToAnki(View& view, CompanionView& window) {
  if (!favourites_) return;
  const ExportChoice choice = window.AskExportFile("chengyu-anki.txt");
  if (choice.file.empty()) return;
  std::vector<std::string> idioms;
  for (const userstore::StoredIdiom& entry : favourites_->List()) idioms.push_back(entry.idiom);
  if (const int error = WriteAnkiFile(choice.file, AnkiNotes(idioms, index_, choice.card))) {
    window.ShowNotice(kListsTitle, FileMessage(kCannotExport, choice.file, error));
  } else {
    view.ShowNote(ExportedNote(choice.file));
  }
}

void Companion::ClearHistory(CompanionView& window) {
  if (!history_) return;
  FlushHistory();
  const size_t count = history_->List().size();
  if (count == 0) return;
  if (!window.Confirm(kListsTitle, ClearHistoryQuestion(count), kClearHistoryButton)) return;
  history_->Clear();
  FillList(window, kHistoryTab);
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
  if (!favourites_) {
    if (!folderReported_) window.ShowNotice(kListsTitle, FileMessage(kNoFolder, "", folderError_));
    folderReported_ = true;
    return;
  }
  std::vector<userstore::StoreNotice> notices = favourites_->TakeNotices();
  const std::vector<userstore::StoreNotice> more = history_->TakeNotices();
  notices.insert(notices.end(), more.begin(), more.end());
  ShowStoreNotices(window, notices);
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
