// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary patterns and idioms to the dictionary's pattern matcher.
// The first byte says where the pattern ends and the idiom begins. A match
// must agree with a plain backtracking matcher, which tries every way of
// placing the stars (cheap at these sizes), and with the same idiom read
// from a column; a pattern of any length must neither crash nor take time
// beyond its length times the idiom's, which the fuzzer's timeout watches.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/idiom_pattern.hpp"

namespace {

std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    const size_t length = dictionary::CharacterLengthAt(text);
    characters.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return characters;
}

bool IsStar(std::string_view c) { return c == "*" || c == "\xA3\xAA"; }
bool IsAnyOne(std::string_view c) { return c == "?" || c == "\xA3\xBF"; }
bool IsLetter(std::string_view c) { return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z'; }

// Whether pattern[p..] matches idiom[i..] with the letters bound so far.
bool Reference(const std::vector<std::string_view>& pattern, size_t p, const std::vector<std::string_view>& idiom,
               size_t i, std::map<char, std::string_view> bound) {
  if (p == pattern.size()) return i == idiom.size();
  const std::string_view c = pattern[p];
  if (IsStar(c)) {
    for (size_t j = i; j <= idiom.size(); ++j) {
      if (Reference(pattern, p + 1, idiom, j, bound)) return true;
    }
    return false;
  }
  if (i == idiom.size()) return false;
  if (IsLetter(c)) {
    const auto found = bound.find(c[0]);
    if (found != bound.end()) {
      if (found->second != idiom[i]) return false;
    } else {
      for (const auto& [letter, character] : bound) {
        if (character == idiom[i]) return false;
      }
      bound[c[0]] = idiom[i];
    }
  } else if (!IsAnyOne(c) && c != idiom[i]) {
    return false;
  }
  return Reference(pattern, p + 1, idiom, i + 1, bound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = data[0] < input.size() ? data[0] : input.size();
  const std::string_view patternText = input.substr(0, split);
  // The column's separator ends an idiom, which holds none.
  std::string idiom(input.substr(split));
  for (char& c : idiom) {
    if (c == '\x01' || c == '\x02') c = ' ';
  }

  const dictionary::IdiomPattern pattern(patternText);
  const bool matches = pattern.Matches(idiom);
  const std::vector<std::pair<size_t, int32_t>> column = pattern.MatchColumn(idiom + '\x01');
  if (matches != (column.size() == 1)) __builtin_trap();
  if (pattern.Refused() != dictionary::IdiomPattern::Refusal::kNone) {
    if (matches) __builtin_trap();
    return 0;
  }
  const std::vector<std::string_view> patternCharacters = Characters(patternText);
  const std::vector<std::string_view> idiomCharacters = Characters(idiom);
  size_t stars = 0;
  for (const std::string_view c : patternCharacters) stars += IsStar(c) ? 1 : 0;
  // The reference tries every placing of the stars: only small cases.
  if (stars <= 4 && idiomCharacters.size() <= 24) {
    if (matches != Reference(patternCharacters, 0, idiomCharacters, 0, {})) __builtin_trap();
  }
  return 0;
}
