// SPDX-License-Identifier: Apache-2.0
// Between the terminal's UTF-8 and the database's GB18030 bytes. A text from
// the user becomes a stored value here; a stored value becomes text to show.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Returns text with every CR LF, lone LF and lone CR as CR LF, which the
// engine stores as its line-break marker.
std::string NormalizeLineBreaks(std::string_view text);

// Returns the user's UTF-8 text as GB18030 with its line breaks normalized.
// Throws UserError naming `what` when text is not UTF-8 or holds a control
// character that a record cannot carry (U+0000 to U+0008).
std::string ToStored(std::string_view utf8, std::string_view what);

// Returns a stored text as UTF-8 (bytes that are no GB18030 character shown
// as U+FFFD), or the bytes unchanged when raw.
std::string ToShown(std::string_view stored, bool raw);

}  // namespace console
