// SPDX-License-Identifier: Apache-2.0
// Queries: one enumeration at a time, resumed by each FindNext.
//
// A scan behaves as if it made every record it examines current and marked
// the enumeration finished once it had examined the last record, before
// comparing it: after a hit the hit is current, after a fruitless scan the
// last record. It reads the query field's column, built for the first scan
// of an enumeration and kept until the table changes; a scan after a change
// reads the lines themselves, and so does one whose pattern holds a line
// break or a marker. The first field read at a hit gets its column the same
// way, once an enumeration, so that listing hits by a field walks no line.
#include <cstdint>

#include "line_format.hpp"
#include "recorddb/engine.hpp"

namespace recorddb {

int32_t Engine::Query(int32_t field, std::string_view text, int32_t flags) {
  if (!open_) return 0;
  query_ = QueryState{FieldMatcher(text, flags), field, 1, false, 0, true, true};
  return 0;
}

// The loops below count up to the record count and past a hit by one.
static_assert(RecordTable::kMaxLines - 1 < static_cast<size_t>(INT32_MAX), "a record number past the last must fit");

int32_t Engine::NextMatch() {
  const FieldMatcher& matcher = *query_.matcher;
  const FieldColumn* column = matcher.NeedsDecodedValue() ? nullptr
                              : query_.mayBuildColumn   ? &table_.Column(query_.field)
                                                        : table_.KeptColumn(query_.field);
  query_.mayBuildColumn = false;
  if (column) return matcher.FirstMatch(*column, query_.next);
  for (int32_t i = query_.next; i <= RecordCount(); ++i) {
    const std::string_view stored = table_.Field(static_cast<size_t>(i), query_.field);
    if (matcher.NeedsDecodedValue() ? matcher.Matches(DecodeValue(stored)) : matcher.Matches(stored)) return i;
  }
  return 0;
}

int32_t Engine::FindNext() {
  if (!open_ || !query_.matcher) return 0;
  query_.lastHit = 0;
  const int32_t last = RecordCount();
  if (query_.next > last) query_.finished = true;
  if (query_.finished) return 0;
  const int32_t hit = NextMatch();
  if (hit == 0 || hit == last) query_.finished = true;
  if (hit == 0) {
    SelectRecord(last);
    return 0;
  }
  SelectRecord(hit);
  query_.next = hit + 1;
  query_.lastHit = hit;
  return hit;
}

}  // namespace recorddb
