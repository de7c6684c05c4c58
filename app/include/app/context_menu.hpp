// SPDX-License-Identifier: Apache-2.0
// The companion's commands in the right-click menus of the result list and
// the entry pane: their texts, order, events, enabled states and keys, made
// here once and drawn by each window as its system draws a menu.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dictionary {

// One line of a menu: a command, or a separator when kind is 0. Choosing a
// command raises CompanionEvent(kind). text is GBK; shortcut is the key
// that does the same from anywhere ("Ctrl+D"), "" for none.
struct MenuItem {
  std::string_view text;
  int32_t kind = 0;
  bool enabled = true;
  std::string_view shortcut;
};

// Returns the companion's commands: 加入生词本 (移出生词本 when favourite),
// 复制成语, 复制词条, 成语接龙, a separator and 打开生词本…; those that act on
// the entry shown are enabled only when hasEntry.
std::vector<MenuItem> CompanionMenu(bool favourite, bool hasEntry);

}  // namespace dictionary
