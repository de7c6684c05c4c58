// SPDX-License-Identifier: Apache-2.0
// The match runs syllable by syllable over the stored pinyin, keeping the set
// of positions in the typed letters that the syllables so far can reach; the
// empty start is added at every syllable, so a match may begin anywhere. Each
// syllable moves a position on by any prefix of itself that the letters hold
// there as a piece, so the work is linear in the stored text.
//
// Reading every record's pinyin costs more than a keystroke may, so the
// search first asks the engine's fast queries for candidates: a match of two
// or more pieces holds their first letters, in a row, in the initials field,
// so the initials of the first two pieces of every way to cut the
// text into pieces are looked for there; a match of one piece holds that
// piece in the toneless pinyin, or, for a single letter, is an initial.
#include "app/full_pinyin.hpp"

#include <algorithm>

#include "idioms/fields.hpp"
#include "idioms/syllables.hpp"

namespace dictionary {

namespace {

// The initials of this many first pieces make a query: more initials make
// fewer candidates but many more queries, each a scan of the column.
constexpr size_t kQueryInitials = 2;

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

FullPinyin::FullPinyin(std::string_view text) {
  std::vector<bool> partedBefore;
  bool parted = false;
  for (const char c : text) {
    if (c == ' ' || c == '\'') {
      parted = true;
    } else if (IsLetter(c)) {
      letters_ += LowerLetter(c);
      partedBefore.push_back(parted);
      parted = false;
    } else {
      letters_.clear();
      return;
    }
  }
  longestPiece_.assign(letters_.size(), 0);
  for (size_t from = 0; from < letters_.size(); ++from) {
    size_t length = 0;
    while (from + length < letters_.size() && length < idioms::kLongestPinyinSyllable &&
           (length == 0 || !partedBefore[from + length]) &&
           idioms::IsPinyinSyllablePrefix(std::string_view(letters_).substr(from, length + 1))) {
      ++length;
    }
    longestPiece_[from] = static_cast<uint8_t>(length);
  }
}

bool FullPinyin::Matches(std::string_view toneless) {
  const size_t count = letters_.size();
  if (count == 0) return false;
  reached_.assign(count + 1, 0);
  next_.assign(count + 1, 0);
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
    std::fill(next_.begin(), next_.end(), 0);
    for (size_t from = 0; from < count; ++from) {
      if (!reached_[from]) continue;
      const size_t longest = std::min<size_t>(longestPiece_[from], syllable.size());
      for (size_t length = 1; length <= longest && letters_[from + length - 1] == LowerLetter(syllable[length - 1]);
           ++length) {
        next_[from + length] = 1;
      }
    }
    if (next_[count]) return true;
    std::swap(reached_, next_);
  }
  return false;
}

std::vector<FullPinyin::Query> FullPinyin::CandidateQueries() const {
  std::vector<Query> queries;
  std::string initials;
  CollectQueries(0, initials, {}, queries);
  // A record that holds "hsh" holds "hs": the longer query adds nothing.
  const auto covered = [&queries](const Query& query) {
    return std::any_of(queries.begin(), queries.end(), [&query](const Query& other) {
      return other.field == query.field && other.text != query.text &&
             query.text.find(other.text) != std::string::npos;
    });
  };
  std::vector<Query> needed;
  for (const Query& query : queries) {
    if (!covered(query)) needed.push_back(query);
  }
  return needed;
}

void FullPinyin::CollectQueries(size_t from, std::string& initials, std::string_view firstPiece,
                                std::vector<Query>& queries) const {
  if (from == letters_.size() || initials.size() == kQueryInitials) {
    if (initials.empty()) return;
    Query query{idiom_fields::kInitials, initials};
    if (from == letters_.size() && initials.size() == 1 && firstPiece.size() > 1) {
      query = {idiom_fields::kTonelessPinyin, std::string(firstPiece)};
    }
    const auto same = [&query](const Query& q) { return q.field == query.field && q.text == query.text; };
    if (std::none_of(queries.begin(), queries.end(), same)) queries.push_back(std::move(query));
    return;
  }
  initials += letters_[from];
  for (size_t length = 1; length <= longestPiece_[from]; ++length) {
    const std::string_view piece = std::string_view(letters_).substr(from, length);
    CollectQueries(from + length, initials, initials.size() == 1 ? piece : firstPiece, queries);
  }
  initials.pop_back();
}

}  // namespace dictionary
