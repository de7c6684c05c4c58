// SPDX-License-Identifier: Apache-2.0
// The conversions go through codec/, the one place that knows GB18030.
#include "console/text_conversion.hpp"

#include <algorithm>

#include "codec/gb18030.hpp"
#include "console/user_error.hpp"

namespace console {

// Works on single bytes, which is sound for UTF-8: no byte of a multi-byte character equals CR or
// LF.
std::string NormalizeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      // The LF of a pair is skipped, so "a\r\n\nb" yields two breaks, not three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ToStored(std::string_view utf8, std::string_view what) {
  const bool hasControl = std::any_of(utf8.begin(), utf8.end(), [](char c) {
    // Without the cast, a signed char would make bytes from 0x80 up negative, and Chinese text
    // would be refused. Tab, LF and CR pass.
    return static_cast<unsigned char>(c) < 0x09;
  });
  if (hasControl) {
    throw UserError("The " + std::string(what) + " holds a control character that a record cannot store.");
  }
  const std::optional<std::string> stored = codec::Utf8ToGb18030(NormalizeLineBreaks(utf8));
  if (!stored) throw UserError("The " + std::string(what) + " is not valid UTF-8 text.");
  return *stored;
}

std::string ToShown(std::string_view stored, bool raw) {
  // Nothing here turns CR LF back into the line breaks the user typed.
  return raw ? std::string(stored) : codec::Gb18030ToUtf8Lossy(stored);
}

}  // namespace console
