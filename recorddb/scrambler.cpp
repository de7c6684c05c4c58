// SPDX-License-Identifier: Apache-2.0
#include "scrambler.hpp"

#include "runtime/bytes.hpp"

namespace recorddb {

std::string ScrambleLine(std::string_view key, std::string_view line) {
  // Tokens become single bytes first, so that each takes one key position, as it did before
  // escaping.
  std::string text = runtime::ReplaceAll(
      runtime::ReplaceAll(line, kLfEscapeToken, "\n"), kCrEscapeToken, "\r");
  size_t position = 0;
  for (char& byte : text) {
    // For the key "ab" the key bytes run a, b, 0, a, b, 0; the 0 leaves its byte unchanged.
    const char keyByte = position < key.size() ? key[position] : '\0';
    if (byte != keyByte) byte = static_cast<char>(byte ^ keyByte);
    if (++position > key.size()) position = 0;
  }
  return runtime::ReplaceAll(runtime::ReplaceAll(text, "\n", kLfEscapeToken), "\r", kCrEscapeToken);
}

}  // namespace recorddb
