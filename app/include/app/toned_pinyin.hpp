// SPDX-License-Identifier: Apache-2.0
// Pinyin typed with tones, as a learner types it: a tone number after a
// syllable ("hua4 she2", "hua4she2", "lv4", 5 for the neutral tone) or tone
// marks on the vowels ("huà shé tiān zú", "lǜ"), ü also as "v", "u:" or a
// plain "ü". A syllable typed with a tone matches only that tone; one typed
// without matches any. The text matches a stored pinyin when its syllables
// are consecutive syllables of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/full_pinyin.hpp"

namespace dictionary {

class TonedPinyin {
 public:
  // Reads text (GBK bytes from the search box). A text is toned pinyin when
  // it holds only letters (ASCII or with tone marks), tone numbers 1-5 each
  // right after a letter, spaces and apostrophes, and at least one tone
  // number or marked letter, and its letters split into standard syllables.
  explicit TonedPinyin(std::string_view text);

  // Returns whether the text is toned pinyin, which the search reads as
  // pinyin and never as Chinese text.
  bool IsTonedPinyin() const { return !syllables_.empty(); }

  // Returns the best way the text meets pinyin, a stored pinyin with tone
  // marks (GBK), whose syllables are its runs of letters; an unmarked
  // syllable there has the neutral tone.
  PinyinMatch Match(std::string_view pinyin) const;

  // Returns an engine query (field, text, case folded, looked for inside)
  // whose hits hold every record whose pinyin the text matches, when the
  // import wrote the toneless pinyin and the initials of that pinyin.
  FullPinyin::Query CandidateQuery() const;

 private:
  struct Syllable {
    std::string letters;  // lower case, ü as v
    int tone = 0;         // 1-5, 0 for any
  };

  // A syllable of a stored pinyin, read without allocating: its letters
  // (those past the longest syllable's count are dropped, so such a run
  // matches no typed syllable) and its tone.
  struct StoredSyllable {
    std::array<char, 8> letters{};
    uint8_t length = 0;
    uint8_t tone = 5;
    std::string_view Letters() const {
      return length <= letters.size() ? std::string_view(letters.data(), length) : std::string_view("-");
    }
  };

  // Reads the syllables of pinyin into stored_.
  void ReadStored(std::string_view pinyin) const;

  std::vector<Syllable> syllables_;
  mutable std::vector<StoredSyllable> stored_;  // scratch of Match
};

}  // namespace dictionary
