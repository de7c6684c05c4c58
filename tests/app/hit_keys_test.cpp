// SPDX-License-Identifier: Apache-2.0
// The search box's keys, the list's copy request and the text size against a
// fake window: each move selects an item and shows its entry, as a
// selection in the list does; Esc empties a box with text and searches
// again; the zoom steps stay within 50% and 300%.
#include <gtest/gtest.h>

#include "app/event_loop.hpp"
#include "app/text_zoom.hpp"
#include "dictionary_data.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;
using dictionary_testing::IdiomOf;

class HitKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_testing::BuildDictionary();
    view.searchText = "a";  // every record's initials hold a: items 0 to 5 are records 1 to 6
    view.itemsPerPage = 3;
    HandleEvent(view, ControlEvent(kSearchBox, kTextChanged));
    ASSERT_EQ(view.Records(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  }

  // Sends key to the search box; returns the selected item and checks that
  // the entry pane shows its idiom.
  int32_t Press(int32_t key) {
    EXPECT_TRUE(HandleEvent(view, ControlEvent(kSearchBox, key)));
    if (view.selected >= 0) {
      EXPECT_EQ(view.entryText.substr(11, IdiomOf(view.selected + 1).size()), IdiomOf(view.selected + 1));
    }
    return view.selected;
  }

  FakeView view;
};

TEST_F(HitKeysTest, KeysMoveTheSelectionAndShowItsEntry) {
  const struct {
    int32_t from;
    int32_t key;
    int32_t to;
  } kCases[] = {
      {-1, kNextHit, 0},     {-1, kPreviousHit, 0}, {-1, kNextPage, 0}, {-1, kPreviousPage, 0}, {-1, kShowHit, 0},
      {0, kNextHit, 1},      {4, kNextHit, 5},      {5, kNextHit, 5},   {3, kPreviousHit, 2},    {0, kPreviousHit, 0},
      {0, kNextPage, 2},     {4, kNextPage, 5},     {5, kPreviousPage, 3}, {1, kPreviousPage, 0}, {3, kShowHit, 3},
  };
  for (const auto& c : kCases) {
    view.selected = c.from;
    view.entryText.clear();
    EXPECT_EQ(Press(c.key), c.to) << "from " << c.from << " key " << c.key;
    EXPECT_FALSE(view.entryText.empty());
    EXPECT_EQ(view.removals, 1) << "a key searched again";
  }
}

TEST_F(HitKeysTest, KeysOnAnEmptyListDoNothing) {
  view.searchText = "q";
  HandleEvent(view, ControlEvent(kSearchBox, kTextChanged));
  ASSERT_TRUE(view.items.empty());
  for (const int32_t key : {kNextHit, kPreviousHit, kNextPage, kPreviousPage, kShowHit}) {
    EXPECT_EQ(Press(key), -1);
    EXPECT_TRUE(view.entryText.empty());
  }
}

TEST_F(HitKeysTest, EscapeEmptiesABoxWithTextAndSearchesAgain) {
  view.selected = 2;
  Press(kShowHit);
  const std::string entry = view.entryText;
  EXPECT_TRUE(HandleEvent(view, ControlEvent(kSearchBox, kClearSearch)));
  EXPECT_EQ(view.searchText, "");
  EXPECT_TRUE(view.items.empty());
  EXPECT_EQ(view.removals, 2);
  EXPECT_EQ(view.entryText, entry);  // as after any search, the entry stays
  EXPECT_EQ(view.notes, std::vector<std::string>{Gbk("搜索框已清空")});
  // In an empty box it does nothing, and the program goes on.
  EXPECT_TRUE(HandleEvent(view, ControlEvent(kSearchBox, kClearSearch)));
  EXPECT_EQ(view.removals, 2);
  EXPECT_EQ(view.notes.size(), 1u);
  EXPECT_FALSE(view.closed);
}

TEST_F(HitKeysTest, CopyPutsTheSelectedIdiomOnTheClipboard) {
  HandleEvent(view, ControlEvent(kResultList, kCopyItem));
  EXPECT_EQ(view.clipboard, "");
  view.selected = 3;
  view.entryText.clear();
  HandleEvent(view, ControlEvent(kResultList, kCopyItem));
  EXPECT_EQ(view.clipboard, IdiomOf(4));
  EXPECT_TRUE(view.entryText.empty()) << "copying shows no entry";
}

TEST_F(HitKeysTest, TextSizeStepsWithinItsBounds) {
  const struct {
    int32_t from;
    int32_t request;
    int32_t to;
  } kCases[] = {
      {100, kZoomIn, 110},  {100, kZoomOut, 90},  {175, kZoomIn, 200}, {250, kZoomIn, 300},
      {300, kZoomIn, 300},  {50, kZoomOut, 50},   {67, kZoomOut, 50},  {230, kZoomOut, 200},
      {230, kZoomIn, 250},  {230, kZoomReset, 100}, {0, kZoomIn, 110}, {900, kZoomOut, 250},
      {20, kZoomIn, 67},
  };
  for (const auto& c : kCases) EXPECT_EQ(NextZoom(c.from, c.request), c.to) << c.from << " " << c.request;
  view.zoom = 250;
  for (const int32_t request : {kZoomIn, kZoomIn, kZoomReset, kZoomReset, kZoomOut}) {
    EXPECT_TRUE(HandleEvent(view, ControlEvent(kTextSize, request)));
  }
  EXPECT_EQ(view.zoomsShown, (std::vector<int32_t>{300, 100, 90}));
  EXPECT_EQ(view.removals, 1);
}

}  // namespace
