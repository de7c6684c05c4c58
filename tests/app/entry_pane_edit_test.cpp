// SPDX-License-Identifier: Apache-2.0
// The entry pane's editing commands, as both windows offer them: the menu's
// items, order, enabled states and keys, and the Ctrl keys that do them.
#include "app/entry_pane_edit.hpp"

#include <gtest/gtest.h>

#include "codec/gb18030.hpp"

namespace {

using namespace dictionary;

// Menu texts are compared as GB18030 bytes, so the UTF-8 literals of the table are converted
// first; the ASCII "x" and the empty texts come through unchanged.
std::string Gbk(const char* utf8) { return codec::Utf8ToGb18030(utf8).value(); }

TEST(EntryPaneEditTest, TheMenuHoldsTheSixCommandsInOrderThenTheCompanions) {
  // The companion's item has a kind that is not an editing command, so the last check in the loop
  // can tell the two parts of the menu apart.
  const std::vector<MenuItem> companion = {MenuItem{"x", kCopyIdiom, true, ""}};
  const struct {
    const char* text;
    int32_t kind;
    std::string_view shortcut;
  } kExpected[] = {
      {"撤消(&U)", kUndoEdit, "Ctrl+Z"}, {"", 0, ""},
      {"剪切(&T)", kCutEdit, "Ctrl+X"},  {"复制(&C)", kCopyEdit, "Ctrl+C"},
      {"粘贴(&P)", kPasteEdit, "Ctrl+V"}, {"删除(&D)", kDeleteEdit, "Del"},
      {"", 0, ""},                        {"全选(&A)", kSelectAllEdit, "Ctrl+A"},
      {"", 0, ""},                        {"x", kCopyIdiom, ""},
  };
  // All four flags are set, so every item must come out enabled, the kind 0 rows between the
  // groups included.
  const std::vector<MenuItem> menu = EntryPaneMenu(EditState{true, true, true, true}, companion);
  ASSERT_EQ(menu.size(), std::size(kExpected));
  for (size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].text, Gbk(kExpected[i].text)) << i;
    EXPECT_EQ(menu[i].kind, kExpected[i].kind) << i;
    EXPECT_EQ(menu[i].shortcut, kExpected[i].shortcut) << i;
    EXPECT_TRUE(menu[i].enabled) << i;
    // Indexes 0 to 7 are the pane's own part, from undo to select all. Index 8 is the empty row
    // before the companion's items and index 9 is kCopyIdiom, so neither may count as an editing
    // command, and nor may the kind 0 rows at 1 and 6.
    EXPECT_EQ(IsEditCommand(menu[i].kind), i < 8 && menu[i].kind != 0) << i;
  }
}

// Each command is on exactly when the pane's state allows it.
TEST(EntryPaneEditTest, EachCommandIsOnOnlyWhenThePaneCanDoIt) {
  // The flags are positional: the first turns on undo, the second cut, copy and delete together,
  // the third paste and the fourth select all. The third case sets the second and fourth, which
  // gives four commands in menu order.
  const struct {
    EditState state;
    std::vector<int32_t> on;
  } kCases[] = {
      {EditState{}, {}},
      {EditState{true, false, false, false}, {kUndoEdit}},
      {EditState{false, true, false, true}, {kCutEdit, kCopyEdit, kDeleteEdit, kSelectAllEdit}},
      {EditState{false, false, true, false}, {kPasteEdit}},
      {EditState{false, false, false, true}, {kSelectAllEdit}},
  };
  for (const auto& c : kCases) {
    std::vector<int32_t> on;
    for (const MenuItem& item : EntryPaneMenu(c.state, {})) {
      // Rows of kind 0 are enabled without being commands, so they are left out before the lists
      // are compared.
      if (item.kind != 0 && item.enabled) on.push_back(item.kind);
    }
    EXPECT_EQ(on, c.on);
  }
}

TEST(EntryPaneEditTest, CtrlKeysDoTheCommandsTheMenuShowsThemFor) {
  const struct {
    Key key;
    int32_t kind;
  } kKeys[] = {{Key::kZ, kUndoEdit}, {Key::kX, kCutEdit}, {Key::kC, kCopyEdit},
               {Key::kV, kPasteEdit}, {Key::kA, kSelectAllEdit}};
  for (const auto& k : kKeys) {
    EXPECT_EQ(EntryPaneKeyCommand(KeyPress{k.key, true, false, false}), k.kind) << k.kind;
    // The key must be pressed with the first modifier flag alone: without it, or with either of
    // the other two added, no command comes back.
    EXPECT_FALSE(EntryPaneKeyCommand(KeyPress{k.key})) << "typed as a letter";
    EXPECT_FALSE(EntryPaneKeyCommand(KeyPress{k.key, true, true, false}));
    EXPECT_FALSE(EntryPaneKeyCommand(KeyPress{k.key, true, false, true}));
  }
  // Del is the pane's own key, which deletes a character where nothing is selected.
  EXPECT_FALSE(EntryPaneKeyCommand(KeyPress{Key::kOther, true, false, false}));
  // Ctrl+D is the companion menu's key for the favourite, so the pane must not claim it.
  EXPECT_FALSE(EntryPaneKeyCommand(KeyPress{Key::kD, true, false, false}));
}

}  // namespace
