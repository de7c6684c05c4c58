// SPDX-License-Identifier: Apache-2.0
// The record table's storage: every line's bytes in one buffer, each line
// ended by a NUL byte (a line never holds one), and one 32-bit offset per
// line. A table of M lines and B bytes of line text thus needs B + 5M bytes,
// plus the bytes of replaced lines until they are dropped: a replaced line
// leaves its old bytes behind, and the buffer is compacted once those
// outweigh the live bytes.
//
// Reading the fields of one line in turn costs time linear in the line's
// length: the field boundaries found so far are kept for the last line read.
// A query field's column (field_column.hpp) is built on demand and kept
// until the table changes; while it is kept, a record's value of that field
// is read from it, without walking the line.
//
// Invariant: every offset points at the start of a NUL-ended run in bytes_;
// every change to a line or to the order of lines drops the cached field
// boundaries and columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/field_column.hpp"

namespace recorddb {

class RecordTable {
 public:
  // The limits of 32-bit offsets and record numbers: a change that would pass
  // them is refused. One record number stays free above the last record, so
  // that loops up to the record count and "the record after a hit" never
  // pass INT32_MAX.
  static constexpr size_t kMaxBytes = 0xFFFFFFFFu;
  static constexpr size_t kMaxLines = 0x7FFFFFFFu;  // the header row and 2^31 - 2 records

  size_t Size() const { return offsets_.size(); }
  bool Empty() const { return offsets_.empty(); }

  // Returns line i (0 <= i < Size()); valid until the next change.
  std::string_view Line(size_t i) const;

  // Returns field `field` of line i as stored (field <= 0 reads field 1), ""
  // past the line's last field; valid until the next change. Reads a record's
  // field from its kept column, if any, else as LineField does.
  std::string_view Field(size_t i, int32_t field) const;

  // As Field, but always found by walking the line itself.
  std::string_view LineField(size_t i, int32_t field) const;

  // DecodeValue(Field(i, field)), which a kept column without markers gives
  // without looking for them.
  std::string DecodedField(size_t i, int32_t field) const;

  // Returns the column of field `field` (<= 0 reads field 1) over lines
  // 1..Size()-1, building it unless it is kept; valid until the next change.
  const FieldColumn& Column(int32_t field) const;

  // The kept column of `field` (<= 0 reads field 1), null when none is kept.
  const FieldColumn* KeptColumn(int32_t field) const;

  // Each of these returns false, changing nothing, when the line holds a NUL
  // byte or the table would pass its limits.
  bool Append(std::string_view line);
  bool Insert(size_t i, std::string_view line);  // i <= Size()
  bool Replace(size_t i, std::string_view line);

  // Removes line i.
  void Erase(size_t i);

  // Makes room for `lines` lines in all and `bytes` bytes of lines and their
  // NULs (each up to the limits), so that appending as many grows nothing.
  void Reserve(size_t lines, size_t bytes);

  // Removes every line and frees the memory.
  void Clear();

  // Puts the records in a new order: record k becomes the former record
  // records[k - 1]; records is a permutation of 1..Size()-1. Line 0 stays.
  void Reorder(const std::vector<int32_t>& records);

  // Replaces every line by what rewrite(line, out) writes into out (cleared
  // before each call). Returns false, changing nothing, when the result would
  // pass the limits or hold a NUL byte.
  bool RewriteEach(const std::function<void(std::string_view line, std::string& out)>& rewrite);

 private:
  // The field boundaries found so far in one line: field k + 1 runs from
  // starts[k] to ends[k]; complete once the line's end was reached.
  struct Split {
    size_t line = SIZE_MAX;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> ends;
    bool complete = false;
  };

  // Appends line and its NUL to bytes_ and returns its offset through at.
  bool Store(std::string_view line, uint32_t& at);
  void Compact();
  void Changed();

  std::string bytes_;
  std::vector<uint32_t> offsets_;
  size_t garbage_ = 0;  // bytes of replaced and erased lines still in bytes_
  mutable Split split_;
  mutable std::vector<std::unique_ptr<FieldColumn>> columns_;
};

}  // namespace recorddb
