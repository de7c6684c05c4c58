// SPDX-License-Identifier: Apache-2.0
// English words typed to find idioms by their English senses: "snake",
// "Snake legs", "over-do". An idiom matches when its English holds every
// typed word as a whole word, letter case folded; one whose first sense
// holds them all matches better.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/full_pinyin.hpp"

namespace dictionary {

// How well typed words meet an idiom's English, best first.
enum class EnglishMatch { kFirstSense, kAnySense, kNone };

class EnglishWords {
 public:
  // Reads text (GBK bytes from the search box): words are runs of ASCII
  // letters and digits, parted by anything else that is ASCII. A byte beyond
  // ASCII, or no word at all, makes a text that matches nothing.
  explicit EnglishWords(std::string_view text);

  // Returns whether the text holds words that can match: at least one of
  // two letters or more, since a single letter is no word worth looking for
  // and would make every English a candidate.
  bool IsEnglish() const;

  // Returns how the words meet english, an idiom's senses one a line (as the
  // engine returns them: CR LF between lines).
  EnglishMatch Match(std::string_view english) const;

  // Returns an engine query (field, text, case folded, looked for inside)
  // whose hits hold every record whose English the words match: the
  // longest word, in the English field.
  FullPinyin::Query CandidateQuery() const;

 private:
  std::vector<std::string> words_;  // lower case
};

}  // namespace dictionary
