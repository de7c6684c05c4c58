// SPDX-License-Identifier: Apache-2.0
// Full pinyin as a learner types it: "huashe", "hua she", "hua'she",
// "HuaSheTianZu", "hstianzu". The text matches a stored toneless pinyin when
// its letters are consecutive syllables of it, each given whole or by its
// first letters, starting at any syllable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

class FullPinyin {
 public:
  // Reads text (GBK bytes from the search box): ASCII letters, case folded,
  // parted by optional spaces and apostrophes. Any other byte, or no letter
  // at all, makes a text that matches nothing.
  explicit FullPinyin(std::string_view text);

  // Returns whether the text matches toneless, a stored toneless pinyin whose
  // syllables are its runs of ASCII letters (v standing for ü): the letters
  // split into pieces, each the beginning of a standard pinyin syllable and
  // of the stored syllable it meets, on consecutive syllables. A space or
  // apostrophe in the text ends a piece.
  bool Matches(std::string_view toneless);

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

  std::string letters_;               // the typed letters, lower case
  std::vector<uint8_t> longestPiece_; // longestPiece_[i]: the longest piece that can start at letters_[i]
  std::vector<char> reached_;         // scratch of Matches: the letters matched so far end here
  std::vector<char> next_;
};

}  // namespace dictionary
