// SPDX-License-Identifier: Apache-2.0
// The query rules written out literally, for tests and fuzzers to hold the
// engine's matcher to: copy both sides, fold them, find the pattern.
// Slow and obviously right.
#pragma once

#include <cstdint>
#include <string_view>

namespace testing_support {

// True when value (markers already turned into CR LF) matches pattern under
// the query flags.
bool MatchesByDefinition(std::string_view value, std::string_view pattern, int32_t flags);

}  // namespace testing_support
