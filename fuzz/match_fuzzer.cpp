// SPDX-License-Identifier: Apache-2.0
// Holds the engine's query matching to the literal copy-fold-find matcher.
// The first input byte picks the flags (0 to 7) and the pattern's length,
// the next bytes are the pattern, and the rest, cut at NUL bytes, are the
// values of a one-field table (CR LF and lone CR or LF included). Every value
// must match by the in-place matcher exactly when it matches by definition,
// and an enumeration over the table's column must list exactly those records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line_format.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/field_matcher.hpp"
#include "reference_matcher.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t flags = data[0] & 7;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t patternLength = std::min<size_t>(data[0] >> 3, rest.size());
  std::string_view pattern = rest.substr(0, patternLength);
  pattern = pattern.substr(0, pattern.find('\0'));
  const std::string_view values = rest.substr(patternLength);

  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  engine.Create("/nonexistent/match.vrn", "v", "");
  for (size_t from = 0; from <= values.size();) {
    const size_t end = std::min(values.find('\0', from), values.size());
    engine.AppendRecord();
    engine.SetField(1, values.substr(from, end - from));
    from = end + 1;
  }

  const recorddb::FieldMatcher matcher(pattern, flags);
  std::vector<int32_t> want;
  for (int32_t r = 1; r <= engine.RecordCount(); ++r) {
    engine.SelectRecord(r);
    const std::string value = engine.GetField(1);
    const bool matches = testing_support::MatchesByDefinition(value, pattern, flags);
    if (matcher.Matches(value) != matches) __builtin_trap();
    if (!matcher.NeedsDecodedValue() && matcher.Matches(recorddb::EncodeValue(value)) != matches) __builtin_trap();
    if (matches) want.push_back(r);
  }
  engine.Query(1, pattern, flags);
  std::vector<int32_t> got;
  for (int32_t r; (r = engine.FindNext()) != 0;) {
    if (engine.CurrentRecord() != r) __builtin_trap();
    got.push_back(r);
  }
  if (got != want || engine.CurrentRecord() != engine.RecordCount()) __builtin_trap();
  return 0;
}
