// SPDX-License-Identifier: Apache-2.0
// One field of every record packed into one buffer, for queries: a scan then
// reads the field's bytes alone, in one run, instead of walking each line
// past the fields before it. Values are stored as the record lines hold them
// (markers kept), each followed by the field separator, which no stored value
// holds.
//
// Invariant: begins_ holds N + 1 offsets; record r's value runs from
// begins_[r - 1] to begins_[r] - 1, and bytes_[begins_[r] - 1] is the
// separator. bytes_ goes on for a block of lanes past begins_[N], so that a
// block read from any offset of Bytes() stays inside it. blockRecords_[k] is
// the record r with begins_[r - 1] <= k * kBlock < begins_[r].
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recorddb {

class RecordTable;

class FieldColumn {
 public:
  // Builds the column of field `field` (>= 1) over records 1..N of table.
  FieldColumn(const RecordTable& table, int32_t field);
  FieldColumn(const FieldColumn&) = delete;
  FieldColumn& operator=(const FieldColumn&) = delete;

  int32_t Field() const { return field_; }

  // A number that no other column built in this process carries.
  uint64_t Serial() const { return serial_; }
  int32_t Records() const { return static_cast<int32_t>(begins_.size() - 1); }

  // All values, each followed by the separator.
  std::string_view Bytes() const { return std::string_view(bytes_).substr(0, begins_.back()); }

  // Offset in Bytes() of record r's value, 1 <= r <= Records() + 1.
  size_t Begin(int32_t record) const { return begins_[static_cast<size_t>(record - 1)]; }

  // Record r's stored value, 1 <= r <= Records().
  std::string_view Value(int32_t record) const {
    return std::string_view(bytes_).substr(Begin(record), Begin(record + 1) - Begin(record) - 1);
  }

  // The record whose value or following separator holds offset (< Bytes().size()).
  int32_t RecordAt(size_t offset) const;

  // True when a character begins at offset (< Bytes().size()), stepping
  // through its value from the value's start as CharacterLength does. The
  // first call marks the starts of the whole column.
  bool StartsCharacter(size_t offset) const;

  // How often each byte occurs in Bytes().
  const std::array<uint32_t, 256>& ByteCounts() const { return counts_; }

 private:
  int32_t field_;
  uint64_t serial_;
  std::string bytes_;
  std::vector<uint32_t> begins_;
  // The record that holds offset k * kBlock of Bytes(), for each block k.
  static constexpr size_t kBlock = 64;
  std::vector<int32_t> blockRecords_;
  std::array<uint32_t, 256> counts_{};
  // Bit k % 64 of word k / 64 set where a character begins at offset k;
  // empty until StartsCharacter is first asked.
  mutable std::vector<uint64_t> characterStarts_;
};

}  // namespace recorddb
