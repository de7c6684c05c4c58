// SPDX-License-Identifier: Apache-2.0
// The idiom chain (成语接龙): from an idiom to the idioms that begin with
// its last character, the game by which idioms are learnt in class. The
// window follows it with the meaning search's pattern, so the search box
// shows where the learner is and the next link is one click away.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/companion_view.hpp"
#include "app/view.hpp"

namespace dictionary {

// Returns the meaning search's pattern for the idioms that follow idiom:
// its last Chinese character and a star (足* for 画蛇添足); "" when idiom
// holds no Chinese character. Punctuation at its end is passed over.
std::string ChainPattern(std::string_view idiom);

// Follows the chain from the idiom of record: checks the meaning option,
// writes ChainPattern into the search box and lists its hits. Does nothing
// for no such record or an idiom with no character to follow.
void FollowChain(View& view, CompanionView& window, int32_t record);

// Returns the records whose idiom begins with another character of the
// toneless syllable that ends the idiom of record (同音接龙: zu for 画蛇添足
// finds 祖 and 阻), shortest first, in record order within a length.
// Moves the cursor.
std::vector<int32_t> SoundChainRecords(int32_t record);

}  // namespace dictionary
