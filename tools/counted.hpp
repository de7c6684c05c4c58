// SPDX-License-Identifier: Apache-2.0
// Counts in the tool's sentences: "1 record", "2 records". Every noun the tool
// counts forms its plural with a final "s".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Returns count, a space and noun, with "s" added unless count is 1.
inline std::string Counted(int64_t count, std::string_view noun) {
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace tools
