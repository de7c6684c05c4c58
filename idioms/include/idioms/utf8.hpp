// SPDX-License-Identifier: Apache-2.0
// Stepping through UTF-8 text character by character, for the pinyin and
// character counts of this module.
#pragma once

#include <cstddef>

namespace idioms {

// Returns the length of the UTF-8 sequence that starts with lead (1 for a
// stray byte).
inline size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace idioms
