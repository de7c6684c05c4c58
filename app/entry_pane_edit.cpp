// SPDX-License-Identifier: Apache-2.0
// The one table of the entry pane's editing commands, which its menu and
// its keys both read.
#include "app/entry_pane_edit.hpp"

namespace dictionary {

namespace {

// When a command can be done.
enum class Needs { kUndo, kSelection, kClipboardText, kText };

struct Command {
  std::string_view text;  // GBK
  int32_t kind;
  Needs needs;
  Key key;  // with Ctrl; Key::kOther for a command the pane's own key does (Del)
  std::string_view shortcut;
  bool separatorAfter;
};

constexpr Command kCommands[] = {
    {"\xB3\xB7\xCF\xFB(&U)", kUndoEdit, Needs::kUndo, Key::kZ, "Ctrl+Z", true},              // 撤消(&U)
    {"\xBC\xF4\xC7\xD0(&T)", kCutEdit, Needs::kSelection, Key::kX, "Ctrl+X", false},         // 剪切(&T)
    {"\xB8\xB4\xD6\xC6(&C)", kCopyEdit, Needs::kSelection, Key::kC, "Ctrl+C", false},        // 复制(&C)
    {"\xD5\xB3\xCC\xF9(&P)", kPasteEdit, Needs::kClipboardText, Key::kV, "Ctrl+V", false},   // 粘贴(&P)
    {"\xC9\xBE\xB3\xFD(&D)", kDeleteEdit, Needs::kSelection, Key::kOther, "Del", true},      // 删除(&D)
    {"\xC8\xAB\xD1\xA1(&A)", kSelectAllEdit, Needs::kText, Key::kA, "Ctrl+A", false},        // 全选(&A)
};

bool Allowed(Needs needs, const EditState& state) {
  switch (needs) {
    case Needs::kUndo: return state.canUndo;
    case Needs::kSelection: return state.hasSelection;
    case Needs::kClipboardText: return state.canPaste;
    case Needs::kText: return state.hasText;
  }
  return false;
}

}  // namespace

bool IsEditCommand(int32_t kind) { return kind >= kUndoEdit && kind <= kSelectAllEdit; }

std::vector<MenuItem> EntryPaneMenu(const EditState& state, const std::vector<MenuItem>& companion) {
  std::vector<MenuItem> menu;
  for (const Command& command : kCommands) {
    menu.push_back(MenuItem{command.text, command.kind, Allowed(command.needs, state), command.shortcut});
    if (command.separatorAfter) menu.push_back(MenuItem{});
  }
  menu.push_back(MenuItem{});
  menu.insert(menu.end(), companion.begin(), companion.end());
  return menu;
}

std::optional<int32_t> EntryPaneKeyCommand(const KeyPress& press) {
  if (!press.ctrl || press.alt || press.shift) return std::nullopt;
  for (const Command& command : kCommands) {
    if (command.key != Key::kOther && command.key == press.key) return command.kind;
  }
  return std::nullopt;
}

}  // namespace dictionary
