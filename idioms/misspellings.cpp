// SPDX-License-Identifier: Apache-2.0
// Each run of letters is tried against the three readings in turn; a run
// that none turns into a standard syllable (a typo such as "jen", or
// syllables run together) is left for the syllable splitter.
#include "idioms/misspellings.hpp"

#include <optional>

#include "idioms/syllables.hpp"

namespace idioms {

namespace {

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Returns the syllable that run misspells, nullopt when it is none of the
// misspellings read back here.
std::optional<std::string> ReadBack(std::string_view run) {
  // b, p, m, f with "uo" for o.
  if (run.size() == 3 && std::string_view("bpmf").find(run[0]) != std::string_view::npos && run.substr(1) == "uo") {
    return std::string{run[0], 'o'};
  }
  // "yi" before another vowel for y: yie, yia.
  if (run.size() > 2 && run.starts_with("yi")) {
    const std::string y = "y" + std::string(run.substr(2));
    if (IsPinyinSyllable(y)) return y;
  }
  // A letter written twice in three or more: duu, eer ("ee" may be two
  // syllables run together).
  for (size_t i = 1; run.size() > 2 && i < run.size(); ++i) {
    if (run[i] != run[i - 1]) continue;
    const std::string once = std::string(run.substr(0, i)) + std::string(run.substr(i + 1));
    if (IsPinyinSyllable(once)) return once;
  }
  return std::nullopt;
}

}  // namespace

std::string FoldMisspeltSyllables(std::string_view toneless) {
  std::string out;
  out.reserve(toneless.size());
  size_t at = 0;
  while (at < toneless.size()) {
    if (!IsLetter(toneless[at])) {
      out += toneless[at++];
      continue;
    }
    size_t end = at;
    while (end < toneless.size() && IsLetter(toneless[end])) ++end;
    const std::string_view run = toneless.substr(at, end - at);
    const std::optional<std::string> syllable = IsPinyinSyllable(run) ? std::nullopt : ReadBack(run);
    out += syllable ? std::string_view(*syllable) : run;
    at = end;
  }
  return out;
}

}  // namespace idioms
