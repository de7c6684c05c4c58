// SPDX-License-Identifier: Apache-2.0
// The entry pane's editing commands, the same in both windows: their texts,
// order, enabled states and keys in the pane's right-click menu, and the
// Ctrl keys that do them. The window carries a command out on the pane
// itself; it raises no event.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/context_menu.hpp"
#include "app/key_map.hpp"

namespace dictionary {

// The editing commands, as kinds of MenuItem: numbers from 50 up, apart
// from every event kind.
enum EditCommand : int32_t { kUndoEdit = 50, kCutEdit, kCopyEdit, kPasteEdit, kDeleteEdit, kSelectAllEdit };

// Returns true when kind is one of the editing commands.
bool IsEditCommand(int32_t kind);

// What the pane can do now, as its window reads it.
struct EditState {
  bool canUndo = false;       // an edit to take back
  bool hasSelection = false;  // some text selected
  bool canPaste = false;      // text on the clipboard
  bool hasText = false;       // the pane is not empty
};

// Returns the entry pane's menu: 撤消(&U), a separator, 剪切(&T), 复制(&C),
// 粘贴(&P), 删除(&D), a separator, 全选(&A), each with its key and enabled
// as state allows, then a separator and companion.
std::vector<MenuItem> EntryPaneMenu(const EditState& state, const std::vector<MenuItem>& companion);

// Returns the command of press in the entry pane (Ctrl+Z, Ctrl+X, Ctrl+C,
// Ctrl+V, Ctrl+A; no Alt, no Shift), nullopt for a key the pane keeps.
std::optional<int32_t> EntryPaneKeyCommand(const KeyPress& press);

}  // namespace dictionary
