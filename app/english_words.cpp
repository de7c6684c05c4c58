// SPDX-License-Identifier: Apache-2.0
// A word is whole where the letters on both sides of it, if any, are no
// ASCII letters or digits, so "leg" is found in "legs of" only as part of
// "legs" and not at all, and in "a snake's leg" it is. Each sense is
// matched on its own, in one pass over its bytes per typed word.
#include "english_words.hpp"

#include <algorithm>

#include "idioms/fields.hpp"

namespace dictionary {

namespace {

bool IsWordByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text holds word (lower case) as a whole word, case folded.
bool HoldsWord(std::string_view text, std::string_view word) {
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !IsWordByte(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && IsWordByte(text[end])) ++end;
    if (end - at == word.size() &&
        std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char w, char t) { return w == Lower(t); })) {
      return true;
    }
    at = end;
  }
  return false;
}

}  // namespace

EnglishWords::EnglishWords(std::string_view text) {
  std::string word;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      words_.clear();
      return;
    }
    if (IsWordByte(c)) {
      word += Lower(c);
    } else if (!word.empty()) {
      words_.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words_.push_back(std::move(word));
}

bool EnglishWords::IsEnglish() const {
  return std::any_of(words_.begin(), words_.end(), [](const std::string& word) { return word.size() >= 2; });
}

EnglishMatch EnglishWords::Match(std::string_view english) const {
  if (!IsEnglish()) return EnglishMatch::kNone;
  const auto holdsAll = [this](std::string_view text) {
    return std::all_of(words_.begin(), words_.end(), [text](const std::string& word) { return HoldsWord(text, word); });
  };
  if (!holdsAll(english)) return EnglishMatch::kNone;
  const std::string_view first = english.substr(0, english.find('\r'));
  return holdsAll(first) ? EnglishMatch::kFirstSense : EnglishMatch::kAnySense;
}

FullPinyin::Query EnglishWords::CandidateQuery() const {
  const auto longest = std::max_element(words_.begin(), words_.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return {idiom_fields::kEnglish, *longest};
}

}  // namespace dictionary
