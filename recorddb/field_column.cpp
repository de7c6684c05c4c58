// SPDX-License-Identifier: Apache-2.0
#include "recorddb/field_column.hpp"

#include <algorithm>

#include "recorddb/line_format.hpp"
#include "recorddb/record_table.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

}  // namespace

FieldColumn::FieldColumn(const RecordTable& table, int32_t field) : field_(field), serial_(NextSerial()) {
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
  // Places mostly lie a few records after the hint: step from it, then
  // gallop, then search the last stride.
  auto low = begins_.begin();
  if (offset >= Begin(hint)) {
    auto record = static_cast<size_t>(hint);
    for (int step = 0; step < 8 && record < begins_.size(); ++step, ++record) {
      if (offset < begins_[record]) return static_cast<int32_t>(record);
    }
    low += static_cast<std::ptrdiff_t>(record - 1);
    size_t stride = 1;
    while (static_cast<size_t>(begins_.end() - low) > stride && low[static_cast<std::ptrdiff_t>(stride)] <= offset) {
      low += static_cast<std::ptrdiff_t>(stride);
      stride *= 2;
    }
  }
  const auto after = std::upper_bound(low, begins_.end(), offset);
  return static_cast<int32_t>(after - begins_.begin());
}

}  // namespace recorddb
