// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary bytes to the idiom import's row reader, as CSV or as TSV
// (the first byte picks). Whatever a row holds, the reading must neither
// crash nor read out of bounds, and must take time and memory in proportion
// to the input: every row read becomes one entry or one skip. (Each reader
// sets up buffers of some megabytes, so this target runs slowly.)
#include <cstdint>
#include <string_view>

#include "tools/idiom_rows.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto format = data[0] & 1 ? tools::IdiomSourceFormat::kCsv : tools::IdiomSourceFormat::kTsv;
  const tools::IdiomRows rows = tools::ParseIdiomRows(text, format);
  if (rows.entries.size() + rows.skipped.size() != rows.read) __builtin_trap();
  return 0;
}
