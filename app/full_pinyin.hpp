// SPDX-License-Identifier: Apache-2.0
// Full pinyin as a learner types it: "huashe", "hua she", "hua'she",
// "HuaSheTianZu", "hstianzu". The text matches a stored toneless pinyin when
// its letters are consecutive syllables of it, each given whole or as its
// first letters, starting at any syllable.
#pragma once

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
  // syllables are its runs of ASCII letters (v standing for ü). A space or
  // apostrophe in the text falls between syllables.
  bool Matches(std::string_view toneless);

  // Returns whether the text can match anything at all.
  bool Searchable() const { return !letters_.empty(); }

 private:
  std::string letters_;         // the typed letters, lower case
  std::vector<bool> partedAt_;  // partedAt_[i]: a space or apostrophe came before letters_[i]
  std::vector<char> reached_;   // scratch of Matches: the letters matched so far end here
  std::vector<char> next_;
};

}  // namespace dictionary
