// SPDX-License-Identifier: Apache-2.0
// The line scrambler of database files saved under a password.
//
// Each byte is XORed with the key bytes K[1..L] in turn, then one position
// passes unchanged, then K[1] again: a cycle of L + 1 positions, restarted
// for every line. A byte equal to its key byte passes unchanged, so no 0 byte
// appears. CR and LF in the result are written as six-character escape
// tokens, so a scrambled line never holds CR, LF or NUL. This hides text from
// a casual look; it is not encryption.
#pragma once

#include <string>
#include <string_view>

namespace recorddb {

// The escape tokens: neither has a proper suffix equal to a prefix of itself
// or of the other, so their occurrences never overlap.
inline constexpr std::string_view kLfEscapeToken = "{#LF#}";
inline constexpr std::string_view kCrEscapeToken = "{#CR#}";

// Scrambles a record line, or unscrambles a stored one: the same call does both.
std::string ScrambleLine(std::string_view key, std::string_view line);

}  // namespace recorddb
