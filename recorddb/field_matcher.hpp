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

  // The search in one column, kept from one call of FirstMatch to the next:
  // the pattern position `at` looked for (with the next position too when
  // the pattern has more than one byte), and where it next occurs, so that
  // what is rare in the column is not looked for again from every hit to the
  // column's end. A one-byte pattern is looked for case by case: next[i] is
  // the first place of its i-th case at or after searchedFrom[i]; a longer
  // one uses next[0] and searchedFrom[0] only.
  struct Places {
    uint64_t column = 0;
    size_t at = 0;
    Accepted first;
    Accepted second;
    size_t searchedFrom[2] = {SIZE_MAX, SIZE_MAX};
    size_t next[2] = {0, 0};
  };
  // Where the search of p next finds its bytes at or after from, or bytes.size().
  size_t NextPlace(Places& p, std::string_view bytes, size_t from) const;
  mutable Places places_;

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

// Returns the length of the GBK/GB18030 character at the start of text: 4 for
// a four-byte sequence, 2 for a lead byte with its trail byte, else 1.
size_t CharacterLength(std::string_view text);

}  // namespace recorddb
