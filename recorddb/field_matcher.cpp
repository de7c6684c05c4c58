#include "recorddb/field_matcher.hpp"

#include "recorddb/recorddb.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }

unsigned char AsciiFold(unsigned char b) { return b >= 'a' && b <= 'z' ? b - 0x20 : b; }

std::string AsciiUpperFold(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(AsciiFold(static_cast<unsigned char>(c)));
  return out;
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
      needsDecodedValue_(pattern.find_first_of("\r\n\x02") != std::string_view::npos) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (!(flags & kDbFoldCase)) fold_[b] = byte;
    else fold_[b] = wholeCharacters_ ? AsciiFold(byte) : runtime::UpperFoldByte(byte);
  }
  pattern_.reserve(pattern.size());
  for (char c : pattern) pattern_ += static_cast<char>(fold_[static_cast<unsigned char>(c)]);
}

bool FieldMatcher::MatchesAt(std::string_view value, size_t at) const {
  if (value.size() - at < pattern_.size()) return false;
  for (size_t k = 0; k < pattern_.size(); ++k) {
    if (fold_[static_cast<unsigned char>(value[at + k])] != static_cast<unsigned char>(pattern_[k])) {
      return false;
    }
  }
  return true;
}

bool FieldMatcher::Matches(std::string_view value) const {
  if (!contains_) return value.size() == pattern_.size() && MatchesAt(value, 0);
  if (value.empty() || pattern_.empty() || value.size() < pattern_.size()) return false;
  if (wholeCharacters_) {
    for (size_t at = 0; at + pattern_.size() <= value.size(); at += CharacterLength(value.substr(at))) {
      if (MatchesAt(value, at)) return true;
    }
    return false;
  }
  const auto first = static_cast<unsigned char>(pattern_[0]);
  const size_t last = value.size() - pattern_.size();
  for (size_t at = 0; at <= last; ++at) {
    if (fold_[static_cast<unsigned char>(value[at])] == first && MatchesAt(value, at)) return true;
  }
  return false;
}

bool MatchesByDefinition(std::string_view value, std::string_view pattern, int32_t flags) {
  std::string v(value);
  std::string p(pattern);
  if (flags & kDbFoldCase) {
    v = (flags & kDbWholeCharacters) ? AsciiUpperFold(v) : runtime::UpperFold(v);
    p = (flags & kDbWholeCharacters) ? AsciiUpperFold(p) : runtime::UpperFold(p);
  }
  if (!(flags & kDbContains)) return v == p;
  for (int64_t at = runtime::Find(v, p, 1); at > 0; at = runtime::Find(v, p, at + 1)) {
    if (!(flags & kDbWholeCharacters)) return true;
    size_t start = 0;
    while (start + 1 < static_cast<size_t>(at)) start += CharacterLength(std::string_view(value).substr(start));
    if (start + 1 == static_cast<size_t>(at)) return true;
  }
  return false;
}

}  // namespace recorddb
