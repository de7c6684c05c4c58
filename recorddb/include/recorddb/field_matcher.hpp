// SPDX-License-Identifier: Apache-2.0
// Matching field values against a query pattern under the query flags.
//
// The pattern is folded once; a value is looked at in place, markers and
// all, without copying it. That equals matching the decoded value (markers as
// CR LF) whenever the pattern holds no CR, LF or marker byte: a match can
// then never touch a marker or a line break. For other patterns
// NeedsDecodedValue() is true and the caller passes decoded values.
//
// With whole characters (flag 4) only single-byte ASCII letters fold, never
// the trail byte of a double-byte character, and a match must begin where a
// character begins, counting characters from the value's start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recorddb/field_column.hpp"

namespace recorddb {

class FieldMatcher {
 public:
  FieldMatcher(std::string_view pattern, int32_t flags);

  // True when the stored form of a field cannot stand in for its value.
  bool NeedsDecodedValue() const { return needsDecodedValue_; }

  // True when value matches the pattern.
  bool Matches(std::string_view value) const;

  // Returns the first record from `first` on whose value in column matches,
  // 0 when none does. Needs !NeedsDecodedValue().
  int32_t FirstMatch(const FieldColumn& column, int32_t first) const;

 private:
  // True when the pattern matches the bytes at `at`, which hold at least
  // the pattern's length.
  bool MatchesAt(const char* at) const;
  // The pattern position whose bytes are rarest in counts, for the search.
  size_t Anchor(const std::array<uint32_t, 256>& counts) const;
  int32_t FirstContaining(const FieldColumn& column, int32_t first) const;

  // The bytes a pattern position accepts: a and b are its two letter cases
  // where it folds, else both its one byte.
  struct Accepted {
    unsigned char a = 0;
    unsigned char b = 0;
  };
  Accepted AcceptedAt(size_t k) const;

  // The bytes looked for in one column, chosen once for it: those of the
  // pattern position `at`, with the next position's too when the pattern
  // has more than one byte, and the scan that finds them.
  struct ColumnSearch {
    uint64_t column = 0;
    size_t at = 0;
    Accepted first;
    Accepted second;
    size_t (*next)(std::string_view bytes, size_t from, const ColumnSearch& s) = nullptr;
  };
  mutable ColumnSearch search_;

  // The first offset from `from` on where s's bytes occur (first, and second
  // after it when kPair; either case of each when kFolds), bytes.size() for none.
  template <bool kPair, bool kFolds>
  static size_t NextPlace(std::string_view bytes, size_t from, const ColumnSearch& s);

  std::array<unsigned char, 256> fold_;
  std::string pattern_;        // folded where it folds
  std::string foldsAt_;        // 1 where the pattern's byte folds, else 0
  // The bytes that fold to each byte: count, then up to two bytes.
  std::array<std::array<unsigned char, 3>, 256> unfolded_{};
  bool contains_;
  bool wholeCharacters_;
  bool needsDecodedValue_;
  bool holdsSeparator_;  // no stored value holds the field separator
};

}  // namespace recorddb
