// SPDX-License-Identifier: Apache-2.0
#include "recorddb/field_matcher.hpp"

#include <algorithm>
#include <bit>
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

// The first offset i from `from` on where bytes[i] is first0 or first1 and
// bytes[i + 1] is second0 or second1, or bytes.size(): sixteen places at a
// time, in the compiler's portable vectors.
size_t NextPair(std::string_view bytes, size_t from, unsigned char first0, unsigned char first1, unsigned char second0,
                unsigned char second1) {
  using Lanes = unsigned char __attribute__((vector_size(16)));
  static_assert(std::endian::native == std::endian::little, "lane 0 is the lowest byte of a word");
  Lanes a0, a1, b0, b1;
  for (int i = 0; i < 16; ++i) a0[i] = first0, a1[i] = first1, b0[i] = second0, b1[i] = second1;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  size_t at = from;
  for (; at + 17 <= size; at += 16) {
    Lanes x, y;
    std::memcpy(&x, data + at, 16);
    std::memcpy(&y, data + at + 1, 16);
    const auto both = ((x == a0) | (x == a1)) & ((y == b0) | (y == b1));
    uint64_t half[2];
    std::memcpy(half, &both, 16);
    if (half[0] != 0) return at + static_cast<size_t>(std::countr_zero(half[0])) / 8;
    if (half[1] != 0) return at + 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8;
  }
  for (; at + 1 < size; ++at) {
    if ((data[at] == first0 || data[at] == first1) && (data[at + 1] == second0 || data[at + 1] == second1)) return at;
  }
  return size;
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

FieldMatcher::Accepted FieldMatcher::AcceptedAt(size_t k) const {
  const auto byte = static_cast<unsigned char>(pattern_[k]);
  if (!foldsAt_[k]) return Accepted{byte, byte};
  const auto& from = unfolded_[byte];
  return Accepted{from[1], from[0] == 2 ? from[2] : from[1]};
}

size_t FieldMatcher::NextPlace(Places& p, std::string_view bytes, size_t from) const {
  if (pattern_.size() > 1) {
    if (from < p.searchedFrom[0] || p.next[0] < from) p.next[0] = NextPair(bytes, from, p.first.a, p.first.b, p.second.a, p.second.b), p.searchedFrom[0] = from;
    return p.next[0];
  }
  const unsigned char cases[2] = {p.first.a, p.first.b};
  for (size_t i = 0; i < (p.first.a == p.first.b ? 1u : 2u); ++i) {
    if (from < p.searchedFrom[i] || p.next[i] < from) p.next[i] = NextOf(bytes, cases[i], from), p.searchedFrom[i] = from;
  }
  return p.first.a == p.first.b || p.next[0] < p.next[1] ? p.next[0] : p.next[1];
}

// Finds each place where the bytes of the pattern's rarest position (with
// the next one, if any) occur, in either letter case where they fold, and
// tries the whole pattern there; only a place where the bytes match is
// placed in its record. A pattern without the separator that matches the
// bytes lies within one value.
int32_t FieldMatcher::FirstContaining(const FieldColumn& column, int32_t first) const {
  if (pattern_.empty() || holdsSeparator_) return 0;
  const std::string_view bytes = column.Bytes();
  const size_t m = pattern_.size();
  Places& p = places_;
  if (p.column != column.Serial()) {
    p = Places{};
    p.column = column.Serial();
    p.at = std::min(Anchor(column.ByteCounts()), m > 1 ? m - 2 : 0);
    p.first = AcceptedAt(p.at);
    if (m > 1) p.second = AcceptedAt(p.at + 1);
  }
  size_t from = column.Begin(first) + p.at;
  int32_t record = first;
  CharacterWalk walk;
  while (true) {
    const size_t found = NextPlace(p, bytes, from);
    if (found >= bytes.size()) return 0;
    const size_t start = found - p.at;
    from = found + 1;
    if (start + m > bytes.size() || !MatchesAt(bytes.data() + start)) continue;
    record = column.RecordAt(start, record);
    const size_t valueStart = column.Begin(record);
    if (!wholeCharacters_ || walk.StartsCharacter(column.Value(record), start - valueStart)) return record;
  }
}

}  // namespace recorddb
