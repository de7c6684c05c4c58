// SPDX-License-Identifier: Apache-2.0
// The match runs syllable by syllable over the stored pinyin, keeping for
// each position in the typed letters whether the syllables so far can reach
// it from a start at the first syllable, from a start at any syllable, or
// not at all; the empty start is added at every syllable, so a match may
// begin anywhere. It stops once no match from the first syllable can better
// what it has found: each syllable takes at least one letter, so a whole
// match needs as many letters left as syllables. Each syllable moves a
// position on by any prefix of itself that the letters hold there as a
// piece. Pieces are prefixes of stored syllables, so a text with more
// letters than the stored pinyin is turned away before any of that work,
// and the work is at most the number of stored syllables times the typed
// letters times the longest syllable. The longest piece at each position is
// worked out when first needed, so a text of thousands of letters, which no
// record can hold, costs no more than copying it.
//
// Reading every record's pinyin costs more than a keystroke may, so the
// search first asks the engine's fast queries for candidates: a match of two
// or more pieces holds their first letters, in a row, in the initials field,
// so the initials of the first two pieces of every way to cut the
// text into pieces are looked for there; a match of one piece holds that
// piece, in one of its spellings of ü, in the toneless pinyin, or, for a
// single letter, is an initial.
#include "app/full_pinyin.hpp"

#include <algorithm>

#include "idioms/fields.hpp"
#include "idioms/syllables.hpp"

namespace dictionary {

namespace {

// The initials of this many first pieces make a query: more initials make
// fewer candidates but many more queries, each a scan of the column.
constexpr size_t kQueryInitials = 2;

// What reached_ and next_ hold for a position.
constexpr uint8_t kFromFirst = 1;  // reached from a start at the first syllable
constexpr uint8_t kFromAny = 2;    // reached from a start at any syllable

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Initials after which the toneless pinyin writes ü as v and a learner
// types u; after j, q, x and y pinyin itself writes ü as u.
bool TakesUmlaut(char initial) { return std::string_view("lnjqxy").find(initial) != std::string_view::npos; }
bool WritesUmlautAsU(char initial) { return std::string_view("jqxy").find(initial) != std::string_view::npos; }

// Returns the other spelling of letter after previous where u and v both
// write ü, or letter itself where they do not.
char OtherUmlautSpelling(char letter, char previous) {
  if (letter == 'u' && TakesUmlaut(previous)) return 'v';
  if (letter == 'v' && WritesUmlautAsU(previous)) return 'u';
  return letter;
}

// Returns whether the typed letter, after previous in its piece, stands for
// the stored letter.
bool SameLetter(char typed, char stored, char previous) {
  return typed == stored || stored == OtherUmlautSpelling(typed, previous);
}

// Returns piece with every ü spelt the other way.
std::string OtherSpelling(std::string_view piece) {
  std::string other(piece);
  for (size_t i = 1; i < other.size(); ++i) other[i] = OtherUmlautSpelling(piece[i], piece[i - 1]);
  return other;
}

// Returns every spelling of piece that writes each ü as u or as v.
std::vector<std::string> Spellings(std::string_view piece) {
  std::vector<std::string> spellings{std::string(piece)};
  for (size_t i = 1; i < piece.size(); ++i) {
    const char other = OtherUmlautSpelling(piece[i], piece[i - 1]);
    if (other == piece[i]) continue;
    const size_t count = spellings.size();
    for (size_t s = 0; s < count; ++s) {
      spellings.push_back(spellings[s]);
      spellings.back()[i] = other;
    }
  }
  return spellings;
}

bool IsPiece(std::string_view letters) {
  return idioms::IsPinyinSyllablePrefix(letters) || idioms::IsPinyinSyllablePrefix(OtherSpelling(letters));
}

struct LetterCount {
  size_t letters = 0;
  size_t syllables = 0;  // runs of letters
};

LetterCount CountLetters(std::string_view toneless) {
  LetterCount count;
  bool inSyllable = false;
  for (const char c : toneless) {
    const bool letter = IsLetter(c);
    count.letters += letter ? 1 : 0;
    count.syllables += letter && !inSyllable ? 1 : 0;
    inSyllable = letter;
  }
  return count;
}

}  // namespace

FullPinyin::FullPinyin(std::string_view text) {
  bool parted = false;
  for (const char c : text) {
    if (c == ' ' || c == '\'') {
      parted = true;
    } else if (IsLetter(c)) {
      letters_ += LowerLetter(c);
      partedBefore_.push_back(parted);
      parted = false;
    } else {
      letters_.clear();
      partedBefore_.clear();
      return;
    }
  }
  longestPiece_.assign(letters_.size(), kUnknownPiece);
}

size_t FullPinyin::LongestPiece(size_t from) const {
  if (longestPiece_[from] != kUnknownPiece) return longestPiece_[from];
  size_t length = 0;
  while (from + length < letters_.size() && length < idioms::kLongestPinyinSyllable &&
         (length == 0 || !partedBefore_[from + length]) &&
         IsPiece(std::string_view(letters_).substr(from, length + 1))) {
    ++length;
  }
  longestPiece_[from] = static_cast<uint8_t>(length);
  return length;
}

PinyinMatch FullPinyin::Match(std::string_view toneless) {
  const size_t count = letters_.size();
  const LetterCount stored = CountLetters(toneless);
  if (count == 0 || count > stored.letters) return PinyinMatch::kNone;
  size_t syllablesLeft = stored.syllables;
  reached_.assign(count + 1, 0);
  next_.assign(count + 1, 0);
  PinyinMatch best = PinyinMatch::kNone;
  bool first = true;
  for (size_t at = 0; at < toneless.size();) {
    if (!IsLetter(toneless[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < toneless.size() && IsLetter(toneless[end])) ++end;
    const std::string_view syllable = toneless.substr(at, end - at);
    at = end;
    reached_[0] = first ? (kFromFirst | kFromAny) : kFromAny;
    first = false;
    std::fill(next_.begin(), next_.end(), 0);
    for (size_t from = 0; from < count; ++from) {
      if (!reached_[from]) continue;
      const size_t longest = std::min<size_t>(LongestPiece(from), syllable.size());
      for (size_t length = 1; length <= longest; ++length) {
        const char previous = length > 1 ? LowerLetter(syllable[length - 2]) : '\0';
        if (!SameLetter(letters_[from + length - 1], LowerLetter(syllable[length - 1]), previous)) break;
        next_[from + length] |= reached_[from];
      }
    }
    if (next_[count] & kFromFirst) {
      best = PinyinMatch::kFromStart;
    } else if ((next_[count] & kFromAny) && best == PinyinMatch::kNone) {
      best = PinyinMatch::kInside;
    }
    if (--syllablesLeft == 0 && (next_[count] & kFromFirst)) return PinyinMatch::kWhole;
    std::swap(reached_, next_);
    if (best != PinyinMatch::kNone && !CanBetter(best, syllablesLeft)) return best;
  }
  return best;
}

bool FullPinyin::CanBetter(PinyinMatch best, size_t syllablesLeft) const {
  const size_t count = letters_.size();
  for (size_t at = 0; at < count; ++at) {
    if (!(reached_[at] & kFromFirst)) continue;
    if (best == PinyinMatch::kInside || count - at >= syllablesLeft) return true;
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
    std::vector<Query> found{{idiom_fields::kInitials, initials}};
    if (from == letters_.size() && initials.size() == 1 && firstPiece.size() > 1) {
      found.clear();
      for (std::string& spelling : Spellings(firstPiece)) {
        found.push_back({idiom_fields::kTonelessPinyin, std::move(spelling)});
      }
    }
    for (Query& query : found) {
      const auto same = [&query](const Query& q) { return q.field == query.field && q.text == query.text; };
      if (std::none_of(queries.begin(), queries.end(), same)) queries.push_back(std::move(query));
    }
    return;
  }
  initials += letters_[from];
  for (size_t length = 1; length <= LongestPiece(from); ++length) {
    const std::string_view piece = std::string_view(letters_).substr(from, length);
    CollectQueries(from + length, initials, initials.size() == 1 ? piece : firstPiece, queries);
  }
  initials.pop_back();
}

}  // namespace dictionary
