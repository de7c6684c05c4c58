// SPDX-License-Identifier: Apache-2.0
// Where GBK/GB18030 characters begin in raw bytes, for matching whole
// characters: the engine steps over characters but never decodes them.
#pragma once

#include <cstddef>
#include <string_view>

namespace recorddb {

// True for a byte that begins a double-byte or four-byte character.
inline bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// True for the second or fourth byte of a four-byte character.
inline bool IsFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }

// Returns the length of the GBK/GB18030 character at the start of text: 4 for
// a four-byte sequence, 2 for a lead byte with its trail byte, else 1.
inline size_t CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (!IsLeadByte(b[0]) || text.size() < 2) return 1;
  if (text.size() >= 4 && IsFourByteDigit(b[1]) && IsLeadByte(b[2]) && IsFourByteDigit(b[3])) return 4;
  return 2;
}

}  // namespace recorddb
