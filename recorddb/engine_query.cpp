// Queries: one enumeration at a time, resumed by each FindNext.
//
// A scan makes every record it examines current and marks the enumeration
// finished once it has examined the last record, before comparing it.
#include "recorddb/engine.hpp"

namespace recorddb {

int32_t Engine::Query(int32_t field, std::string_view text, int32_t flags) {
  if (!open_) return 0;
  query_ = QueryState{FieldMatcher(text, flags), field, 1, false, 0};
  return 0;
}

int32_t Engine::FindNext() {
  if (!open_ || !query_.matcher) return 0;
  query_.lastHit = 0;
  if (query_.next > RecordCount()) query_.finished = true;
  if (query_.finished) return 0;
  const FieldMatcher& matcher = *query_.matcher;
  for (int32_t i = query_.next; i <= RecordCount(); ++i) {
    SelectRecord(i);
    if (i == RecordCount()) query_.finished = true;
    const bool hit = matcher.NeedsDecodedValue() ? matcher.Matches(LineField(query_.field))
                                                 : matcher.Matches(RawField(query_.field));
    if (hit) {
      query_.next = i + 1;
      query_.lastHit = i;
      return i;
    }
  }
  return query_.lastHit;
}

}  // namespace recorddb
