// SPDX-License-Identifier: Apache-2.0
#include "recorddb/field_matcher.hpp"

#include <cstring>

#include "recorddb/recorddb.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }

unsigned char AsciiFold(unsigned char b) { return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 0x20) : b; }

// Where a value's characters begin, found by walking forward from its start;
// each question must not lie before the previous one in the same value.
// Steps as CharacterLength does, on the raw bytes.
class CharacterWalk {
 public:
  bool StartsCharacter(std::string_view value, size_t at) {
    if (value.data() != value_ || at < next_) value_ = value.data(), next_ = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(value.data());
    const size_t size = value.size();
    while (next_ < at) {
      if (!IsLead(b[next_]) || next_ + 1 == size) ++next_;
      else if (next_ + 3 < size && IsFourByteDigit(b[next_ + 1]) && IsLead(b[next_ + 2]) && IsFourByteDigit(b[next_ + 3])) next_ += 4;
      else next_ += 2;
    }
    return next_ == at;
  }

 private:
  const char* value_ = nullptr;
  size_t next_ = 0;
};

// The first offset from `from` on where `byte` occurs in bytes, or its size.
size_t NextOf(std::string_view bytes, unsigned char byte, size_t from) {
  if (from >= bytes.size()) return bytes.size();
  const void* at = std::memchr(bytes.data() + from, byte, bytes.size() - from);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - bytes.data()) : bytes.size();
}

}  // namespace

size_t CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (!IsLead(b[0]) || text.size() < 2) return 1;
  if (text.size() >= 4 && IsFourByteDigit(b[1]) && IsLead(b[2]) && IsFourByteDigit(b[3])) return 4;
  return 2;
}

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
    into[1 + into[0]++] = byte;
  }
  pattern_.reserve(pattern.size());
  foldsAt_.reserve(pattern.size());
  for (size_t at = 0; at < pattern.size();) {
    const size_t length = wholeCharacters_ ? CharacterLength(pattern.substr(at)) : 1;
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
    if (foldsAt_[k]) byte = fold_[byte];
    if (byte != static_cast<unsigned char>(pattern_[k])) return false;
  }
  return true;
}

bool FieldMatcher::Matches(std::string_view value) const {
  if (!contains_) return value.size() == pattern_.size() && MatchesAt(value.data());
  if (pattern_.empty() || value.size() < pattern_.size()) return false;
  const size_t last = value.size() - pattern_.size();
  for (size_t at = 0; at <= last; at += wholeCharacters_ ? CharacterLength(value.substr(at)) : 1) {
    if (MatchesAt(value.data() + at)) return true;
  }
  return false;
}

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
  if (first < 1 || first > column.Records()) return 0;
  if (contains_) return FirstContaining(column, first);
  for (int32_t r = first; r <= column.Records(); ++r) {
    const std::string_view value = column.Value(r);
    if (value.size() == pattern_.size() && MatchesAt(value.data())) return r;
  }
  return 0;
}

// Finds each place where the pattern's rarest byte occurs (either byte that
// folds to it) with memchr, and tries the pattern there; only a place where
// the bytes match is placed in its record. A pattern without the separator
// that matches the bytes lies within one value.
int32_t FieldMatcher::FirstContaining(const FieldColumn& column, int32_t first) const {
  if (pattern_.empty() || holdsSeparator_) return 0;
  const std::string_view bytes = column.Bytes();
  const size_t m = pattern_.size();
  Places& p = places_;
  if (p.column != column.Serial()) {
    p = Places{column.Serial(), Anchor(column.ByteCounts()), {}, 1, {SIZE_MAX, SIZE_MAX}, {0, 0}};
    p.wanted[0] = static_cast<unsigned char>(pattern_[p.anchor]);
    if (foldsAt_[p.anchor]) {
      const auto& from = unfolded_[p.wanted[0]];
      p.kinds = from[0];
      p.wanted[0] = from[1];
      p.wanted[1] = from[2];
    }
  }
  if (p.kinds == 1) p.next[1] = bytes.size(), p.searchedFrom[1] = 0;
  size_t from = column.Begin(first) + p.anchor;
  int32_t record = first;
  CharacterWalk walk;
  while (true) {
    for (size_t i = 0; i < p.kinds; ++i) {
      if (from < p.searchedFrom[i] || p.next[i] < from) p.next[i] = NextOf(bytes, p.wanted[i], from), p.searchedFrom[i] = from;
    }
    const size_t found = p.next[0] < p.next[1] ? p.next[0] : p.next[1];
    if (found >= bytes.size()) return 0;
    const size_t start = found - p.anchor;
    from = found + 1;
    if (start + m > bytes.size() || !MatchesAt(bytes.data() + start)) continue;
    record = column.RecordAt(start, record);
    const size_t valueStart = column.Begin(record);
    if (!wholeCharacters_ || walk.StartsCharacter(column.Value(record), start - valueStart)) return record;
  }
}

}  // namespace recorddb
