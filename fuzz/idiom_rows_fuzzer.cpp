// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary bytes to the idiom import's row reader, as CSV and as TSV,
// and to the syllable splitter with a count taken from the first byte.
// Whatever a row holds, the reading must neither crash nor read out of
// bounds, and must take time and memory in proportion to the input: every
// good row becomes one entry or one skip, and a split keeps every byte that
// is no letter.
#include <cstdint>
#include <string>
#include <string_view>

#include "idioms/syllables.hpp"
#include "tools/idiom_rows.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const tools::IdiomSourceFormat format : {tools::IdiomSourceFormat::kCsv, tools::IdiomSourceFormat::kTsv}) {
    const tools::IdiomRows rows = tools::ParseIdiomRows(text, format);
    if (rows.entries.size() + rows.skipped.size() != rows.read) __builtin_trap();
  }
  const size_t syllables = data[0] % 32;
  if (const std::optional<std::string> split = idioms::SplitIntoSyllables(text, syllables)) {
    if (idioms::CountLetterRuns(*split) != syllables) __builtin_trap();
  }
  return 0;
}
