// SPDX-License-Identifier: Apache-2.0
// Conversion between the engine's GBK/GB18030 byte strings and UTF-8, for the
// layers that meet people: the window and the command-line tools. GB18030 is
// a superset of GBK and covers all of Unicode, so nothing is lost either way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace codec {

// Returns utf8 converted to GB18030; nullopt when utf8 is not valid UTF-8.
std::optional<std::string> Utf8ToGb18030(std::string_view utf8);

// Returns gb converted to UTF-8; nullopt when gb is not valid GB18030.
std::optional<std::string> Gb18030ToUtf8(std::string_view gb);

// Returns gb converted to UTF-8, each byte that begins no valid character
// shown as U+FFFD. For display, where a damaged record must still show.
std::string Gb18030ToUtf8Lossy(std::string_view gb);

}  // namespace codec
