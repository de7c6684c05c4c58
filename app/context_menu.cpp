// SPDX-License-Identifier: Apache-2.0
// The companion's menu, with each command's key from the key map.
#include "app/context_menu.hpp"

#include "app/companion_texts.hpp"
#include "app/events.hpp"
#include "app/key_map.hpp"

namespace dictionary {

// The favourite flag changes only the first command's text; its kind stays kToggleFavourite.
// Without an entry the first four commands are disabled, while the lists can still be opened.
std::vector<MenuItem> CompanionMenu(bool favourite, bool hasEntry) {
  using namespace companion_texts;
  const auto command = [](std::string_view text, int32_t kind, bool enabled) {
    return MenuItem{text, kind, enabled, ShortcutOf(kind)};
  };
  // The empty MenuItem parts the entry's commands from the one for the lists.
  return {
      command(favourite ? kRemoveFavourite : kAddFavourite, kToggleFavourite, hasEntry),
      command(kCopyIdiomText, kCopyIdiom, hasEntry),
      command(kCopyEntryText, kCopyEntry, hasEntry),
      command(kFollowChainText, kFollowChain, hasEntry),
      MenuItem{},
      command(kOpenListsText, kOpenLists, true),
  };
}

}  // namespace dictionary
