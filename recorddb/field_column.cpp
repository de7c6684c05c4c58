// SPDX-License-Identifier: Apache-2.0
#include "recorddb/field_column.hpp"

#include <algorithm>

#include "byte_lanes.hpp"
#include "line_format.hpp"
#include "recorddb/characters.hpp"
#include "recorddb/record_table.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

// Serials begin at 1, so 0 can stand for no column.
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
  // One more entry marks the end: values "ab" and "c" take 3 and 2 bytes with their separators,
  // giving 0, 3, 5.
  begins_.push_back(static_cast<uint32_t>(bytes_.size()));
  blockRecords_.reserve(bytes_.size() / kBlock + 1);
  // Gives each block the record that holds its first byte.
  for (size_t r = 1; r <= records; ++r) {
    while (blockRecords_.size() * kBlock < begins_[r]) blockRecords_.push_back(static_cast<int32_t>(r));
  }
  // Counted before the padding below, whose zeros would distort the counts.
  for (char c : bytes_) ++counts_[static_cast<unsigned char>(c)];
  // Lets RecordAt load a full lane width near the last value.
  bytes_.append(lanes::kWidth, '\0');
}

int32_t FieldColumn::RecordAt(size_t offset) const {
  // The record at the start of offset's block, and one more for each
  // separator between there and offset.
  const size_t block = offset / kBlock;
  const lanes::Bytes separator = lanes::Splat(kFieldSeparator);
  lanes::Mask passed{};
  size_t at = block * kBlock;
  // A lane that compares equal is -1, so subtracting adds one to its count.
  for (; at + lanes::kWidth <= offset; at += lanes::kWidth) passed -= lanes::Load(bytes_.data() + at) == separator;
  // Leaves out offset itself and what follows: a record's own separator still belongs to it.
  passed -= (lanes::Load(bytes_.data() + at) == separator) & lanes::First(offset - at);
  return blockRecords_[block] + static_cast<int32_t>(lanes::Sum(reinterpret_cast<lanes::Bytes>(passed)));
}

bool FieldColumn::StartsCharacter(size_t offset) const {
  if (characterStarts_.empty()) {
    // At least one word even for an empty column, so that empty() means not built yet.
    characterStarts_.assign(begins_.back() / 64 + 1, 0);
    for (int32_t r = 1; r <= Records(); ++r) {
      const std::string_view value = Value(r);
      for (size_t at = 0; at < value.size(); at += CharacterLength(value.substr(at))) {
        const size_t start = Begin(r) + at;
        characterStarts_[start / 64] |= uint64_t{1} << (start % 64);
      }
    }
  }
  return (characterStarts_[offset / 64] >> (offset % 64)) & 1;
}

}  // namespace recorddb
