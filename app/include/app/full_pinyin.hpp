// SPDX-License-Identifier: Apache-2.0
// Full pinyin as a learner types it: "huashe", "hua she", "hua'she",
// "HuaSheTianZu", "hstianzu", "lulinhaohan". The text matches a stored
// toneless pinyin when its letters are consecutive syllables of it, each
// given whole or by its first letters, starting at any syllable; u stands
// for ü after l, n, j, q, x and y, as v does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

// How well a text meets a stored pinyin, best first.
enum class PinyinMatch {
  kWhole,       // from the first syllable to the last
  kFromStart,   // from the first syllable
  kInside,      // from a later syllable
  kNone,
};

class FullPinyin {
 public:
  // Reads text (GBK bytes from the search box): ASCII letters, case folded,
  // parted by optional spaces and apostrophes. Any other byte, or no letter
  // at all, makes a text that matches nothing.
  explicit FullPinyin(std::string_view text);

  // Returns whether the text is one that can match: letters, spaces and
  // apostrophes, at least one letter.
  bool IsPinyin() const { return !letters_.empty(); }

  // Returns the best way the text matches toneless, a stored toneless pinyin
  // whose syllables are its runs of ASCII letters (v standing for ü): the
  // letters split into pieces, each the beginning of a standard pinyin
  // syllable and of the stored syllable it meets, on consecutive syllables.
  // A space or apostrophe in the text ends a piece. Costs no more than
  // counting toneless's letters when the text has more letters than it.
  PinyinMatch Match(std::string_view toneless);

  // An engine query (field, text, with case folded and looked for inside).
  struct Query {
    int32_t field;
    std::string text;
  };

  // Returns queries over the idiom layout's fields whose hits, taken
  // together, hold every record whose toneless pinyin the text matches, when
  // the initials field holds the first letter of every toneless syllable, as
  // the import writes it. Empty when the text matches nothing.
  std::vector<Query> CandidateQueries() const;

 private:
  void CollectQueries(size_t from, std::string& initials, std::string_view firstPiece,
                      std::vector<Query>& queries) const;

  // Returns whether, with reached_ as Match leaves it after a syllable and
  // syllablesLeft syllables to go, a match from the first syllable can still
  // be better than best.
  bool CanBetter(PinyinMatch best, size_t syllablesLeft) const;

  // Returns the length of the longest piece that can start at letters_[from].
  size_t LongestPiece(size_t from) const;

  static constexpr uint8_t kUnknownPiece = 0xFF;

  std::string letters_;                // the typed letters, lower case
  std::vector<bool> partedBefore_;     // partedBefore_[i]: a space or apostrophe comes before letters_[i]
  mutable std::vector<uint8_t> longestPiece_;  // LongestPiece(i) once known, else kUnknownPiece
  std::vector<uint8_t> reached_;      // scratch of Match: how the letters matched so far end here
  std::vector<uint8_t> next_;
};

}  // namespace dictionary
