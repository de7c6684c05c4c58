// SPDX-License-Identifier: Apache-2.0
// A tiny dictionary built in the engine for the application's tests, and the
// fake window that the handlers run against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/companion_texts.hpp"
#include "app/companion_view.hpp"
#include "app/search.hpp"
#include "app/view.hpp"
#include "codec/gb18030.hpp"
#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary_testing {

// Returns utf8 as GBK bytes.
inline std::string Gbk(std::string_view utf8) { return codec::Utf8ToGb18030(utf8).value(); }

struct Idiom {
  const char* idiom;
  const char* pinyin;
  const char* explanation;
  const char* source;
  const char* example;
  const char* initials;
};

// Records 1 to 6. Record 1 holds 的 (B5 C4), which a byte-wise case fold
// confuses with 典 (B5 E4); record 5 holds 鞍、 (B0 B0 A1 A2), whose middle
// bytes spell 啊 (B0 A1); record 2 has an empty source and a two-line example.
inline const Idiom kIdioms[] = {
    {"哀莫大于心死", "āi mò dà yú xīn sǐ", "指最可悲哀的事", "《庄子》", "例一", "amds"},
    {"爱不释手", "ài bù shì shǒu", "喜爱得舍不得放下", "", "第一行\r\n第二行", "absx"},
    {"心安理得", "xīn ān lǐ dé", "自以为做得合理，心里很坦然", "出处", "例三", "xald"},
    {"安步当车", "ān bù dàng chē", "以从容的步行代替坐车", "出处", "例四", "abdc"},
    {"按部就班", "àn bù jiù bān", "骑马 鞍、按照次序", "出处", "例五", "abjb"},
    {"啊呀不好", "a ya bu hao", "惊叹", "出处", "例六", "aybh"},
};

// Makes the engine hold kIdioms, to be saved to file when given.
inline void BuildDictionary(const std::string& file = "") {
  DbCreate(file, "id,idiom,pinyin,explanation,source,example,note,initials,english", "");
  int id = 0;
  for (const Idiom& row : kIdioms) {
    DbAppendRecord();
    DbSetField(idiom_fields::kNumber, std::to_string(++id));
    DbSetField(idiom_fields::kIdiom, Gbk(row.idiom));
    DbSetField(idiom_fields::kPinyin, Gbk(row.pinyin));
    DbSetField(idiom_fields::kExplanation, Gbk(row.explanation));
    DbSetField(idiom_fields::kSource, Gbk(row.source));
    DbSetField(idiom_fields::kExample, Gbk(row.example));
    DbSetField(idiom_fields::kInitials, Gbk(row.initials));
  }
}

// The idiom of record (1-based) as GBK bytes.
inline std::string IdiomOf(int32_t record) { return Gbk(kIdioms[record - 1].idiom); }

struct Item {
  std::string text;
  int32_t data;
};

// Records what the handlers do to the window and its companion's side, and
// plays back queued events.
class FakeView : public dictionary::View, public dictionary::CompanionView {
 public:
  std::vector<Item> items;
  int32_t selected = -1;
  std::string searchText;
  std::string entryText;
  bool initials = true;
  std::deque<dictionary::Event> events;
  std::vector<std::string> openedUrls;
  bool closed = false;
  int removals = 0;
  int32_t itemsPerPage = 5;
  std::string clipboard;
  std::vector<std::string> notes;  // every note shown, in order
  int32_t zoom = 100;
  std::vector<int32_t> zoomsShown;

  // Record numbers of the items, in list order.
  std::vector<int32_t> Records() const {
    std::vector<int32_t> records;
    for (const Item& item : items) records.push_back(item.data);
    return records;
  }

  // Searches text (GBK) by initials or by meaning, as the window's handler
  // does, and returns the record numbers listed.
  std::vector<int32_t> Searched(bool byInitials, const std::string& text) {
    initials = byInitials;
    searchText = text;
    dictionary::RunSearch(*this);
    return Records();
  }

  void RemoveAllItems() override {
    items.clear();
    selected = -1;
    ++removals;
  }
  void AppendItem(std::string_view text) override { items.push_back(Item{std::string(text), 0}); }
  void SetItemData(int32_t index, int32_t data) override {
    if (index >= 0 && index < static_cast<int32_t>(items.size())) items[static_cast<size_t>(index)].data = data;
  }
  int32_t SelectedIndex() override { return selected; }
  int32_t ItemData(int32_t index) override {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)].data : -1;
  }
  std::string SearchText() override { return searchText; }
  void SetEntryText(std::string_view text) override { entryText = text; }
  bool InitialsChecked() override { return initials; }
  int32_t ItemCount() override { return static_cast<int32_t>(items.size()); }
  int32_t ItemsPerPage() override { return itemsPerPage; }
  void SelectItem(int32_t index) override {
    if (index >= 0 && index < ItemCount()) selected = index;
  }
  void SetSearchText(std::string_view text) override { searchText = text; }
  void CopyText(std::string_view text) override { clipboard = text; }
  void ShowNote(std::string_view text) override { notes.emplace_back(text); }
  int32_t TextZoom() override { return zoom; }
  void SetTextZoom(int32_t percent) override {
    zoom = percent;
    zoomsShown.push_back(percent);
  }
  dictionary::Event WaitEvent() override {
    if (events.empty()) ADD_FAILURE() << "the loop waited with no event left";
    if (events.empty()) return dictionary::ControlEvent(dictionary::kExitButton, dictionary::kClicked);
    const dictionary::Event event = events.front();
    events.pop_front();
    return event;
  }
  void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }
  void CloseWindow() override { closed = true; }

  // The companion's side.
  bool shownFavourite = false;
  int listsOpened = 0;
  int32_t listTab = dictionary::kFavouritesTab;
  std::vector<std::string> listRows[2];
  int32_t listRow = -1;
  std::string exportFile;  // what the save dialog answers
  dictionary::AnkiCard exportCard = dictionary::AnkiCard::kBasic;
  std::vector<std::string> notices;
  bool confirms = true;  // what the question box answers
  std::vector<std::string> questions;
  struct ReadTimer {
    int32_t milliseconds;
    int32_t number;
  };
  std::vector<ReadTimer> readTimers;

  void SetSearchMode(bool initialsChecked) override { initials = initialsChecked; }
  void SetShownFavourite(bool favourite) override { shownFavourite = favourite; }
  // Each menu shown: its control, whether its first companion command (on
  // the entry shown) is enabled and offers to take the idiom out, and all
  // its items.
  struct Menu {
    int32_t control;
    bool hasEntry;
    bool favourite;
    std::vector<dictionary::MenuItem> items;
  };
  std::vector<Menu> menus;
  void ShowContextMenu(int32_t control, const std::vector<dictionary::MenuItem>& commands) override {
    const auto first = std::find_if(commands.begin(), commands.end(), [](const dictionary::MenuItem& item) {
      return item.kind == dictionary::kToggleFavourite;
    });
    const bool hasEntry = first != commands.end() && first->enabled;
    const bool favourite = first != commands.end() && first->text == dictionary::companion_texts::kRemoveFavourite;
    menus.push_back(Menu{control, hasEntry, favourite, commands});
  }
  // What the entry pane's editing commands can do, as the window would say.
  dictionary::EditState editState;
  dictionary::EditState EntryPaneEditState() override { return editState; }
  void OpenListsWindow() override { ++listsOpened; }
  int32_t ListTab() override { return listTab; }
  void SetListRows(int32_t tab, const std::vector<std::string>& rows) override {
    listRows[tab] = rows;
    if (tab == listTab) listRow = -1;
  }
  int32_t SelectedListRow() override { return listRow; }
  dictionary::ExportChoice AskExportFile(std::string_view) override { return {exportFile, exportCard}; }
  void ShowNotice(std::string_view, std::string_view text) override { notices.emplace_back(text); }
  bool Confirm(std::string_view, std::string_view text, std::string_view) override {
    questions.emplace_back(text);
    return confirms;
  }
  void StartReadTimer(int32_t milliseconds, int32_t number) override {
    readTimers.push_back(ReadTimer{milliseconds, number});
  }

  // The wake-up, from the lists' thread: counted, for AwaitListsDone.
  void PostListsDone() override {
    {
      std::lock_guard<std::mutex> lock(wakeMutex_);
      ++wakes_;
    }
    woken_.notify_all();
  }
  // Waits for a wake-up not yet awaited, as the window's WaitEvent would
  // for kListsDone; false when none comes within ten seconds.
  bool AwaitListsDone() {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    if (!woken_.wait_for(lock, std::chrono::seconds(10), [this] { return wakes_ > 0; })) return false;
    --wakes_;
    return true;
  }

 private:
  std::mutex wakeMutex_;
  std::condition_variable woken_;
  int wakes_ = 0;
};

}  // namespace dictionary_testing
