// SPDX-License-Identifier: Apache-2.0
// The line scrambler against a reference written from the format's rules:
// the first input byte tells how many of the following bytes form the key,
// the rest is the line (NUL bytes dropped, as no byte string holds one).
// Checked: no output holds CR, LF or NUL; the empty key changes no line
// without CR or LF; and a line without CR or LF comes back from scrambling
// twice whenever its XORed bytes spell no escape token, the case in which
// the format promises the round trip.
#include <cstdint>
#include <string>

#include "runtime/bytes.hpp"
#include "scrambler.hpp"

namespace {

using recorddb::kCrEscapeToken;
using recorddb::kLfEscapeToken;

// Steps 1 and 2 of the scrambler: the escapes read back, then the XOR with
// the key cycle of key.size() + 1 positions.
std::string XoredBytes(const std::string& key, const std::string& line) {
  std::string text = runtime::ReplaceAll(runtime::ReplaceAll(line, kLfEscapeToken, "\n"), kCrEscapeToken, "\r");
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t position = i % (key.size() + 1);
    const char keyByte = position < key.size() ? key[position] : '\0';
    if (text[i] != keyByte) text[i] = static_cast<char>(text[i] ^ keyByte);
  }
  return text;
}

std::string WithoutNul(const uint8_t* data, size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 0) bytes += static_cast<char>(data[i]);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t keyLength = data[0] % 16 < size - 1 ? data[0] % 16 : size - 1;
  const std::string key = WithoutNul(data + 1, keyLength);
  const std::string line = WithoutNul(data + 1 + keyLength, size - 1 - keyLength);

  const std::string stored = recorddb::ScrambleLine(key, line);
  if (stored.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) __builtin_trap();
  if (line.find_first_of("\r\n") != std::string::npos) return 0;
  if (key.empty() && stored != line) __builtin_trap();
  const std::string xored = XoredBytes(key, line);
  const bool spellsToken =
      xored.find(kLfEscapeToken) != std::string::npos || xored.find(kCrEscapeToken) != std::string::npos;
  if (!spellsToken && recorddb::ScrambleLine(key, stored) != line) __builtin_trap();
  return 0;
}
