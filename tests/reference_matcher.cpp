// SPDX-License-Identifier: Apache-2.0
#include "reference_matcher.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "recorddb/characters.hpp"
#include "recorddb/recorddb.hpp"
#include "runtime/bytes.hpp"

namespace testing_support {

namespace {

// The offsets where text's GBK/GB18030 characters begin, and its end.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at += recorddb::CharacterLength(text.substr(at))) starts.push_back(at);
  // The end closes the last character, so neighbouring entries always give a length; empty text
  // yields just {0}.
  starts.push_back(text.size());
  return starts;
}

// Folds the ASCII letters that stand alone as characters; trail bytes stay.
std::string FoldSingleByteLetters(std::string_view text) {
  std::string out(text);
  const std::vector<size_t> starts = CharacterStarts(text);
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    char& c = out[starts[i]];
    // A two-byte character may have a trail byte in the range of a to z; folding it would turn it
    // into another character.
    if (starts[i + 1] - starts[i] == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return out;
}

}  // namespace

bool MatchesByDefinition(std::string_view value, std::string_view pattern, int32_t flags) {
  const bool whole = (flags & kDbWholeCharacters) != 0;
  std::string v(value);
  std::string p(pattern);
  if (flags & kDbFoldCase) {
    v = whole ? FoldSingleByteLetters(v) : runtime::UpperFold(v);
    p = whole ? FoldSingleByteLetters(p) : runtime::UpperFold(p);
  }
  if (!(flags & kDbContains)) return v == p;
  // Taken from the unfolded value; the offsets also fit v, since FoldSingleByteLetters changes
  // bytes in place.
  const std::vector<size_t> starts = CharacterStarts(value);
  for (int64_t at = runtime::Find(v, p, 1); at > 0; at = runtime::Find(v, p, at + 1)) {
    if (!whole) return true;
    // Find counts from 1, the starts from 0. For bytes 81 61 61 and pattern "a", the hit at 2 is a
    // trail byte (offset 1 is not in {0, 2, 3}), and the next, at 3, matches.
    if (std::binary_search(starts.begin(), starts.end(), static_cast<size_t>(at - 1))) return true;
  }
  return false;
}

}  // namespace testing_support
