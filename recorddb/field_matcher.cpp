// SPDX-License-Identifier: Apache-2.0
#include "recorddb/field_matcher.hpp"

#include <algorithm>
#include <bit>

#include "byte_lanes.hpp"
#include "recorddb/characters.hpp"
#include "recorddb/recorddb.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

// Bytes from 0x80 up stay as they are.
unsigned char AsciiFold(unsigned char b) { return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 0x20) : b; }

}  // namespace

// Builds the fold table and its inverse first, then runs the pattern through them, so that later
// comparisons need to fold only the text.
FieldMatcher::FieldMatcher(std::string_view pattern, int32_t flags)
    : contains_((flags & kDbContains) != 0),
      wholeCharacters_((flags & kDbWholeCharacters) != 0),
      needsDecodedValue_(pattern.find_first_of("\r\n\x02") != std::string_view::npos),
      holdsSeparator_(pattern.find('\x01') != std::string_view::npos) {
  const bool foldCase = (flags & kDbFoldCase) != 0;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    fold_[byte] = !foldCase ? byte : wholeCharacters_ ? AsciiFold(byte) : runtime::UpperFoldByte(byte);
    auto& into = unfolded_[fold_[byte]];
    // Slot 0 is the count and also picks the next free slot. When 'A' and 'a' both fold to 'A',
    // its entry ends as 2, 'A', 'a', while that of 'a' keeps the count 0.
    into[1 + into[0]++] = byte;
  }
  pattern_.reserve(pattern.size());
  foldsAt_.reserve(pattern.size());
  for (size_t at = 0; at < pattern.size();) {
    const size_t length = wholeCharacters_ ? CharacterLength(pattern.substr(at)) : 1;
    // Without whole characters length is 1 throughout, so every byte may fold; with them the bytes
    // of longer characters are kept exact.
    const bool folds = foldCase && length == 1;
    for (size_t k = 0; k < length; ++k, ++at) {
      const auto byte = static_cast<unsigned char>(pattern[at]);
      pattern_ += static_cast<char>(folds ? fold_[byte] : byte);
      foldsAt_ += static_cast<char>(folds ? 1 : 0);
    }
  }
}

bool FieldMatcher::MatchesAt(const char* at) const {
  for (size_t k = 0; k < pattern_.size(); ++k) {
    auto byte = static_cast<unsigned char>(at[k]);
    // Only the text is folded here, as the pattern was folded when it was built.
    if (foldsAt_[k]) byte = fold_[byte];
    if (byte != static_cast<unsigned char>(pattern_[k])) return false;
  }
  return true;
}

// An empty pattern matches an empty value when whole values are compared, but nothing when
// contained text is sought.
bool FieldMatcher::Matches(std::string_view value) const {
  if (!contains_) return value.size() == pattern_.size() && MatchesAt(value.data());
  if (pattern_.empty() || value.size() < pattern_.size()) return false;
  const size_t last = value.size() - pattern_.size();
  // Stepping by whole characters keeps a match from starting on a trail byte.
  for (size_t at = 0; at <= last; at += wholeCharacters_ ? CharacterLength(value.substr(at)) : 1) {
    if (MatchesAt(value.data() + at)) return true;
  }
  return false;
}

// Where a position folds, the counts of both its letter cases are added, in 64 bits so that the
// sum can't overflow. On a tie the earliest position wins.
size_t FieldMatcher::Anchor(const std::array<uint32_t, 256>& counts) const {
  size_t best = 0;
  uint64_t bestCount = UINT64_MAX;
  for (size_t k = 0; k < pattern_.size(); ++k) {
    const auto byte = static_cast<unsigned char>(pattern_[k]);
    uint64_t count = counts[byte];
    if (foldsAt_[k]) {
      count = 0;
      const auto& from = unfolded_[byte];
      for (unsigned char i = 0; i < from[0]; ++i) count += counts[from[1 + i]];
    }
    if (count < bestCount) best = k, bestCount = count;
  }
  return best;
}

int32_t FieldMatcher::FirstMatch(const FieldColumn& column, int32_t first) const {
  // A start outside the column's records gives 0, the same answer as no match.
  if (first < 1 || first > column.Records()) return 0;
  if (contains_) return FirstContaining(column, first);
  for (int32_t r = first; r <= column.Records(); ++r) {
    const std::string_view value = column.Value(r);
    if (value.size() == pattern_.size() && MatchesAt(value.data())) return r;
  }
  return 0;
}

FieldMatcher::Accepted FieldMatcher::AcceptedAt(size_t k) const {
  const auto byte = static_cast<unsigned char>(pattern_[k]);
  // Repeating the single byte lets callers compare with both a and b without asking whether the
  // position folds.
  if (!foldsAt_[k]) return Accepted{byte, byte};
  const auto& from = unfolded_[byte];
  return Accepted{from[1], from[0] == 2 ? from[2] : from[1]};
}

// Sixteen places at a time, two blocks a round: where a lane of the first
// block holds one of the first bytes and, for a pair, the lane of the block
// one byte on holds one of the second bytes.
template <bool kPair, bool kFolds>
size_t FieldMatcher::NextPlace(std::string_view bytes, size_t from, const ColumnSearch& s) {
  const size_t reach = kPair ? 1 : 0;  // the bytes a place needs after it
  const lanes::Bytes a0 = lanes::Splat(s.first.a), a1 = lanes::Splat(s.first.b);
  const lanes::Bytes b0 = lanes::Splat(s.second.a), b1 = lanes::Splat(s.second.b);
  const char* data = bytes.data();
  auto placesAt = [&](size_t at) {
    const lanes::Bytes x = lanes::Load(data + at);
    lanes::Mask places = kFolds ? (x == a0) | (x == a1) : x == a0;
    if constexpr (kPair) {
      // Loaded one byte on, so lane i of y is the byte that follows lane i of x.
      const lanes::Bytes y = lanes::Load(data + at + 1);
      places &= kFolds ? (y == b0) | (y == b1) : y == b0;
    }
    return lanes::Bits(places);
  };
  const size_t size = bytes.size();
  size_t at = from;
  // With a pair a round reads 33 bytes, the last one being the second block's follower, so reach
  // is part of the bound.
  for (; at + 2 * lanes::kWidth + reach <= size; at += 2 * lanes::kWidth) {
    // The second block's bits go above the first's, so the lowest set bit is the earliest place:
    // lane 3 of the second block is bit 19, giving at + 19.
    if (const uint32_t bits = placesAt(at) | placesAt(at + lanes::kWidth) << lanes::kWidth) {
      return at + static_cast<size_t>(std::countr_zero(bits));
    }
  }
  // Takes what is too short for a full round, byte by byte.
  for (; at + reach < size; ++at) {
    const auto x = static_cast<unsigned char>(data[at]);
    if (x != s.first.a && x != s.first.b) continue;
    if (!kPair) return at;
    const auto y = static_cast<unsigned char>(data[at + 1]);
    if (y == s.second.a || y == s.second.b) return at;
  }
  return size;
}

// Finds each place where the bytes of the pattern's rarest position (with
// the next one, if any) occur, in either letter case where they fold, and
// tries the whole pattern there; only a match is placed in its record. A
// pattern without the separator that matches the bytes lies within one value.
int32_t FieldMatcher::FirstContaining(const FieldColumn& column, int32_t first) const {
  // An empty pattern is contained in nothing. One with a separator could only match across two
  // values, so it is refused here.
  if (pattern_.empty() || holdsSeparator_) return 0;
  const std::string_view bytes = column.Bytes();
  const size_t m = pattern_.size();
  ColumnSearch& s = search_;
  // The anchor depends on the column's byte counts, so it is chosen anew when the serial changes.
  if (s.column != column.Serial()) {
    s.column = column.Serial();
    // Capped so that a next position exists for the pair: for "cab" with 'b' rarest, Anchor gives
    // 2 and this makes it 1, so "ab" is looked for.
    s.at = std::min(Anchor(column.ByteCounts()), m > 1 ? m - 2 : 0);
    s.first = AcceptedAt(s.at);
    s.second = m > 1 ? AcceptedAt(s.at + 1) : s.first;
    const bool folds = s.first.a != s.first.b || s.second.a != s.second.b;
    s.next = m > 1 ? (folds ? &NextPlace<true, true> : &NextPlace<true, false>)
                   : (folds ? &NextPlace<false, true> : &NextPlace<false, false>);
  }
  // Starting s.at bytes into the first record keeps start from falling before that record.
  for (size_t from = column.Begin(first) + s.at;;) {
    const size_t found = s.next(bytes, from, s);
    if (found >= bytes.size()) return 0;
    const size_t start = found - s.at;
    from = found + 1;
    // The length check must come first, since MatchesAt reads m bytes without a bound of its own.
    if (start + m > bytes.size() || !MatchesAt(bytes.data() + start)) continue;
    // Asked only after the bytes match, so the column's map of character starts isn't built for a
    // search that never needs it. A hit inside a character is passed over and the search goes on.
    if (!wholeCharacters_ || column.StartsCharacter(start)) return column.RecordAt(start);
  }
}

}  // namespace recorddb
