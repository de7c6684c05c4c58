// SPDX-License-Identifier: Apache-2.0
// The match runs syllable by syllable over the stored pinyin, keeping the set
// of positions in the typed letters that the syllables so far can reach; the
// empty start is added at every syllable, so a match may begin anywhere. Each
// syllable moves a position on by any prefix of itself that the letters hold,
// so the work is linear in the stored text for a short typed text.
#include "app/full_pinyin.hpp"

#include <algorithm>

namespace dictionary {

namespace {

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

FullPinyin::FullPinyin(std::string_view text) {
  bool parted = false;
  for (const char c : text) {
    if (c == ' ' || c == '\'') {
      parted = true;
    } else if (IsLetter(c)) {
      letters_ += LowerLetter(c);
      partedAt_.push_back(parted);
      parted = false;
    } else {
      letters_.clear();
      partedAt_.clear();
      return;
    }
  }
}

bool FullPinyin::Matches(std::string_view toneless) {
  const size_t count = letters_.size();
  if (count == 0) return false;
  reached_.assign(count + 1, 0);
  for (size_t at = 0; at < toneless.size();) {
    if (!IsLetter(toneless[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < toneless.size() && IsLetter(toneless[end])) ++end;
    const std::string_view syllable = toneless.substr(at, end - at);
    at = end;
    reached_[0] = 1;
    next_.assign(count + 1, 0);
    for (size_t from = 0; from < count; ++from) {
      if (!reached_[from]) continue;
      for (size_t length = 1; length <= syllable.size() && from + length <= count; ++length) {
        const size_t last = from + length - 1;
        if (letters_[last] != LowerLetter(syllable[length - 1]) || (length > 1 && partedAt_[last])) break;
        next_[from + length] = 1;
      }
    }
    if (next_[count]) return true;
    std::swap(reached_, next_);
  }
  return false;
}

}  // namespace dictionary
