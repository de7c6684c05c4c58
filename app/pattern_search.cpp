// SPDX-License-Identifier: Apache-2.0
// A pattern with a run of plain characters has the engine find the idioms
// that hold the run, with the query that the meaning search itself runs,
// and reads only those; any other pattern reads the engine's column of
// idioms once, in one run of bytes. Either way each idiom read costs at most the pattern's length times
// its own (IdiomPattern).
#include "pattern_search.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app/idiom_pattern.hpp"
#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"
#include "simplified_text.hpp"

namespace dictionary {

namespace {

constexpr int32_t kCandidateFlags = kDbFoldCase | kDbContains | kDbWholeCharacters;

// The records whose idiom matches pattern, each with its length in
// characters, in record order.
std::vector<std::pair<size_t, int32_t>> Matches(const IdiomPattern& pattern) {
  std::vector<std::pair<size_t, int32_t>> found;
  if (pattern.Refused() != IdiomPattern::Refusal::kNone) return found;
  const auto consider = [&pattern, &found](std::string_view idiom, int32_t record) {
    if (pattern.Matches(idiom)) found.emplace_back(CountCharacters(idiom), record);
  };
  if (!pattern.CandidateText().empty()) {
    DbQuery(idiom_fields::kIdiom, pattern.CandidateText(), kCandidateFlags);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      consider(DbGetField(idiom_fields::kIdiom), record);
    }
    return found;
  }
  return pattern.MatchColumn(DbFieldColumn(idiom_fields::kIdiom));
}

}  // namespace

std::vector<int32_t> ShortestFirst(std::vector<std::pair<size_t, int32_t>> found) {
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> records;
  records.reserve(found.size());
  for (const auto& [length, record] : found) records.push_back(record);
  return records;
}

std::vector<int32_t> PatternRecords(std::string_view text) {
  if (!IsPattern(text)) return {};
  return ShortestFirst(Matches(IdiomPattern(text, [](std::string_view c) { return SimplifiedText(c); })));
}

std::vector<int32_t> StructureRecords(std::string_view text) {
  if (!IsStructure(text)) return {};
  return ShortestFirst(Matches(IdiomPattern(text)));
}

}  // namespace dictionary
