#include "recorddb/field_column.hpp"

#include <algorithm>

#include "recorddb/line_format.hpp"
#include "recorddb/record_table.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

FieldColumn::FieldColumn(const RecordTable& table, int32_t field) : field_(field) {
  const size_t records = table.Empty() ? 0 : table.Size() - 1;
  begins_.reserve(records + 1);
  for (size_t r = 1; r <= records; ++r) {
    begins_.push_back(static_cast<uint32_t>(bytes_.size()));
    bytes_.append(runtime::FieldView(table.Line(r), field, kFieldSeparator)).push_back(kFieldSeparator);
  }
  begins_.push_back(static_cast<uint32_t>(bytes_.size()));
  for (char c : bytes_) ++counts_[static_cast<unsigned char>(c)];
}

int32_t FieldColumn::RecordAt(size_t offset, int32_t hint) const {
  // Most places lie in the hint's record or the next; otherwise search.
  if (offset >= Begin(hint)) {
    if (offset < Begin(hint + 1)) return hint;
    if (offset < Begin(hint + 2)) return hint + 1;
  }
  const auto after = std::upper_bound(begins_.begin(), begins_.end(), offset);
  return static_cast<int32_t>(after - begins_.begin());
}

}  // namespace recorddb
