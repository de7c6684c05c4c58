// SPDX-License-Identifier: Apache-2.0
// The idioms of a pattern (?心?意, 一*, A来B去) or of a structure (AABB,
// ABAC) in the open dictionary, for the search to append after its hits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace dictionary {

// Returns the records whose idiom matches text read as an IdiomPattern,
// its traditional characters standing for their simplified forms too:
// shortest idiom first, in record order within a length. Empty when text is
// no pattern (IsPattern) or the pattern is turned away. Moves the cursor.
std::vector<int32_t> PatternRecords(std::string_view text);

// Returns the records of found, pairs of an idiom's length in characters
// and its record in record order, shortest first and in record order within
// a length.
std::vector<int32_t> ShortestFirst(std::vector<std::pair<size_t, int32_t>> found);

// Returns the records whose idiom has the structure text (IsStructure), in
// record order; empty when text is no structure. Moves the cursor.
std::vector<int32_t> StructureRecords(std::string_view text);

}  // namespace dictionary
