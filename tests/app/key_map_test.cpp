// SPDX-License-Identifier: Apache-2.0
// The one key map of both windows: which keys the search box and the result
// list pass on, which keys move between the panes, which Ctrl keys the
// window takes, and the keys the menus show.
#include "app/key_map.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dictionary;

TEST(KeyMapTest, TheSearchBoxPassesOnItsSixKeysOnlyWithNoModifier) {
  const struct {
    Key key;
    int32_t type;
  } kCases[] = {
      {Key::kDown, kNextHit},      {Key::kUp, kPreviousHit}, {Key::kPageDown, kNextPage},
      {Key::kPageUp, kPreviousPage}, {Key::kEnter, kShowHit},  {Key::kEscape, kClearSearch},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SearchBoxKeyEvent(KeyPress{c.key}), ControlEvent(kSearchBox, c.type)) << static_cast<int>(c.key);
    // With a modifier the box keeps the key (Shift+Down selects its text).
    EXPECT_FALSE(SearchBoxKeyEvent(KeyPress{c.key, true, false, false}));
    EXPECT_FALSE(SearchBoxKeyEvent(KeyPress{c.key, false, true, false}));
    EXPECT_FALSE(SearchBoxKeyEvent(KeyPress{c.key, false, false, true}));
  }
  for (const Key kept : {Key::kOther, Key::kPlus, Key::kD}) EXPECT_FALSE(SearchBoxKeyEvent(KeyPress{kept}));
}

TEST(KeyMapTest, TheWindowTakesTheTextSizeAndCompanionKeysWithCtrlAndNotAlt) {
  const struct {
    Key key;
    Event event;
  } kCases[] = {
      {Key::kPlus, ControlEvent(kTextSize, kZoomIn)},   {Key::kMinus, ControlEvent(kTextSize, kZoomOut)},
      {Key::kZero, ControlEvent(kTextSize, kZoomReset)}, {Key::kD, CompanionEvent(kToggleFavourite)},
      {Key::kB, CompanionEvent(kOpenLists)},             {Key::kJ, CompanionEvent(kFollowChain)},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WindowKeyEvent(KeyPress{c.key, true, false, false}), c.event) << static_cast<int>(c.key);
    // Shift is part of the plus key on many keyboards.
    EXPECT_EQ(WindowKeyEvent(KeyPress{c.key, true, false, true}), c.event);
    EXPECT_FALSE(WindowKeyEvent(KeyPress{c.key}));
    EXPECT_FALSE(WindowKeyEvent(KeyPress{c.key, true, true, false}));
  }
  EXPECT_EQ(WindowKeys().size(), std::size(kCases));
  EXPECT_FALSE(WindowKeyEvent(KeyPress{Key::kDown, true, false, false}));
}

// The lists window takes the companion's keys; the text size is the main
// window's.
TEST(KeyMapTest, TheListsWindowTakesTheCompanionsKeysOnly) {
  for (const WindowKey& key : WindowKeys()) {
    const bool companion = key.event.kind != kControlEvent;
    EXPECT_EQ(ListsWindowKeyEvent(KeyPress{key.key, true, false, false}),
              companion ? std::optional<Event>(key.event) : std::nullopt)
        << static_cast<int>(key.key);
    EXPECT_FALSE(ListsWindowKeyEvent(KeyPress{key.key}));
  }
  EXPECT_EQ(ListsWindowKeys().size(), 3u);
  for (const WindowKey& key : ListsWindowKeys()) EXPECT_NE(key.event.kind, kControlEvent);
}

TEST(KeyMapTest, TheResultListChoosesOnEnterAndCopiesOnCtrlC) {
  const Event copy = ControlEvent(kResultList, kCopyItem);
  const struct {
    KeyPress press;
    std::optional<Event> event;
  } kCases[] = {
      {KeyPress{Key::kEnter}, CompanionEvent(kEntryChosen)},
      {KeyPress{Key::kEnter, true, false, false}, std::nullopt},
      {KeyPress{Key::kEnter, false, false, true}, std::nullopt},
      {KeyPress{Key::kC, true, false, false}, copy},
      {KeyPress{Key::kInsert, true, false, false}, copy},
      {KeyPress{Key::kC}, std::nullopt},  // a plain letter goes to the item starting with it
      {KeyPress{Key::kC, true, true, false}, std::nullopt},
      {KeyPress{Key::kC, true, false, true}, std::nullopt},
      {KeyPress{Key::kDown}, std::nullopt},  // the list moves itself
      {KeyPress{Key::kD, true, false, false}, std::nullopt},  // the window's key, not the list's
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ResultListKeyEvent(c.press), c.event) << static_cast<int>(c.press.key) << c.press.ctrl << c.press.shift;
  }
}

TEST(KeyMapTest, DeleteTakesTheListsWindowsRowOff) {
  EXPECT_EQ(ListsRowKeyEvent(KeyPress{Key::kDelete}), CompanionEvent(kListRowDeleted));
  EXPECT_FALSE(ListsRowKeyEvent(KeyPress{Key::kDelete, true, false, false}));
  EXPECT_FALSE(ListsRowKeyEvent(KeyPress{Key::kDelete, false, false, true}));
  EXPECT_FALSE(ListsRowKeyEvent(KeyPress{Key::kEnter}));
}

TEST(KeyMapTest, F6SwitchesPanesAndEscLeavesTheEntryPane) {
  for (const bool inPane : {false, true}) {
    EXPECT_EQ(PaneKeyMove(KeyPress{Key::kF6}, inPane), PaneMove::kSwitch);
    EXPECT_EQ(PaneKeyMove(KeyPress{Key::kF6, false, false, true}, inPane), PaneMove::kSwitch);
    EXPECT_FALSE(PaneKeyMove(KeyPress{Key::kF6, true, false, false}, inPane));
    EXPECT_FALSE(PaneKeyMove(KeyPress{Key::kF6, false, true, false}, inPane));
    EXPECT_FALSE(PaneKeyMove(KeyPress{Key::kDown}, inPane));
  }
  EXPECT_EQ(PaneKeyMove(KeyPress{Key::kEscape}, true), PaneMove::kLeave);
  // Elsewhere Esc is the search box's or the window's.
  EXPECT_FALSE(PaneKeyMove(KeyPress{Key::kEscape}, false));
  EXPECT_FALSE(PaneKeyMove(KeyPress{Key::kEscape, false, false, true}, true));
}

TEST(KeyMapTest, MenusShowTheCompanionsKeys) {
  EXPECT_EQ(ShortcutOf(kToggleFavourite), "Ctrl+D");
  EXPECT_EQ(ShortcutOf(kOpenLists), "Ctrl+B");
  EXPECT_EQ(ShortcutOf(kFollowChain), "Ctrl+J");
  EXPECT_EQ(ShortcutOf(kCopyIdiom), "");
}

}  // namespace
