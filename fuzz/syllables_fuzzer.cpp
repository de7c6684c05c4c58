// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary text to the syllable splitter of the idiom import, with a
// syllable count taken from the first byte: it must neither crash nor take
// more than time and memory linear in the text for a given count, and a
// split it returns must hold exactly that many runs of letters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "idioms/syllables.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t syllables = data[0] % 64;
  if (const std::optional<std::string> split = idioms::SplitIntoSyllables(text, syllables)) {
    if (idioms::CountLetterRuns(*split) != syllables) __builtin_trap();
  }
  return 0;
}
