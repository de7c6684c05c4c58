// SPDX-License-Identifier: Apache-2.0
// The companion's right-click menu, as both windows draw it.
#include "app/context_menu.hpp"

#include <gtest/gtest.h>

#include "app/companion_texts.hpp"
#include "app/events.hpp"

namespace {

using namespace dictionary;
using namespace dictionary::companion_texts;

// Builds the menu once without and once with an entry shown and checks both against one table,
// whose hasEntry cells make the first four commands follow the entry while the last two rows stay
// enabled.
TEST(ContextMenuTest, CommandsOnTheEntryShownAreOffWithoutOneAndKeepTheirOrderAndKeys) {
  for (const bool hasEntry : {false, true}) {
    const std::vector<MenuItem> menu = CompanionMenu(false, hasEntry);
    // ASSERT ends the test on a wrong count, because the loop below indexes kExpected by the
    // menu's size and would read past its six rows.
    ASSERT_EQ(menu.size(), 6u);
    const struct {
      std::string_view text;
      int32_t kind;
      bool enabled;
      std::string_view shortcut;
    } kExpected[] = {
        {kAddFavourite, kToggleFavourite, hasEntry, "Ctrl+D"},
        {kCopyIdiomText, kCopyIdiom, hasEntry, ""},
        {kCopyEntryText, kCopyEntry, hasEntry, ""},
        {kFollowChainText, kFollowChain, hasEntry, "Ctrl+J"},
        {"", 0, true, ""},
        {kOpenListsText, kOpenLists, true, "Ctrl+B"},
    };
    for (size_t i = 0; i < menu.size(); ++i) {
      EXPECT_EQ(menu[i].text, kExpected[i].text) << i;
      EXPECT_EQ(menu[i].kind, kExpected[i].kind) << i;
      EXPECT_EQ(menu[i].enabled, kExpected[i].enabled) << i;
      EXPECT_EQ(menu[i].shortcut, kExpected[i].shortcut) << i;
    }
  }
}

// Only the text depends on the favourite flag; the kind stays kToggleFavourite.
// FakeView::ShowContextMenu relies on both, finding the item by kind and telling the state from
// its text.
TEST(ContextMenuTest, AFavouriteIsOfferedToBeTakenOut) {
  EXPECT_EQ(CompanionMenu(true, true)[0].text, kRemoveFavourite);
  EXPECT_EQ(CompanionMenu(true, true)[0].kind, kToggleFavourite);
}

}  // namespace
