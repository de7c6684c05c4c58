// SPDX-License-Identifier: Apache-2.0
// The shape of an idiom as a learner writes it: ?心?意, 一*, A来B去, ABAC.
// A pattern is read once into parts and then matched against idioms as GBK
// bytes, character by character, without decoding them.
//
// In a pattern, ? or ？ stands for one character and * or ＊ for any run of
// characters, the empty run too; a capital letter A-Z stands for one
// character, the same wherever that letter stands and unlike the characters
// of the other letters; any other character stands for itself and, when it
// is traditional, for its simplified form too. A pattern matches an idiom
// whole; the idiom's punctuation counts as characters.
//
// The work of one match is bounded by the pattern's length times the
// idiom's: the parts between the stars are placed leftmost, and only one of
// them may hold letters, whose place is then tried at each position once.
// Letters in two parts between stars would make the match a search through
// every way of placing them, so such a pattern is turned away.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recorddb/characters.hpp"

namespace dictionary {

// The most characters that a pattern may ask for, stars aside: more than
// the longest idiom of the dictionary holds (15, a saying of two clauses).
inline constexpr size_t kLongestIdiomCharacters = 32;

// Returns whether text is a pattern: it holds ?, ？, * or ＊, or a capital
// letter A-Z beside a character beyond ASCII or beside one of those marks.
bool IsPattern(std::string_view text);

// Returns whether text is a structure: four to eight capital letters A-Z
// and nothing else, one of them at least twice (AABB, ABAC, ABCC...).
bool IsStructure(std::string_view text);

// Returns the length of the GBK/GB18030 character at the start of text, as
// the engine steps over characters: 4, 2, or 1 (0 for empty text).
size_t CharacterLengthAt(std::string_view text);

// Returns the number of characters of text.
size_t CountCharacters(std::string_view text);

class IdiomPattern {
 public:
  // Why a pattern matches nothing without looking at any idiom.
  enum class Refusal { kNone, kTooLong, kLettersApart };

  // Reads text as a pattern. simplified, when given, turns one character
  // into its simplified form (or returns it unchanged).
  explicit IdiomPattern(std::string_view text,
                        const std::function<std::string(std::string_view)>& simplified = {});

  // kNone when the pattern can match; otherwise why it never will be tried.
  Refusal Refused() const { return refusal_; }

  // Returns whether idiom (GBK bytes) matches the pattern whole; false for
  // a refused pattern. Not safe to call from two threads at once.
  bool Matches(std::string_view idiom) const {
    if (refusal_ != Refusal::kNone || idiom.size() < fixedCharacters_) return false;
    if (!hasStar_) return idiom.size() <= 4 * fixedCharacters_ && MatchesInOrder(idiom);
    return MatchesWithStars(idiom);
  }

  // Returns the records that match among the values of column, which holds
  // records 1..N as DbFieldColumn gives them (each value followed by 0x01,
  // a line break as the marker 0x02), each with its length in characters,
  // in record order.
  std::vector<std::pair<size_t, int32_t>> MatchColumn(std::string_view column) const;

  // The longest run of characters that every match holds as it is, for an
  // engine query that finds the candidates; "" when no such run exists.
  const std::string& CandidateText() const { return candidate_; }

 private:
  // A character as a number: its one, two or four bytes, the first the
  // highest. No character's code is kNoCode.
  using Code = uint32_t;
  static constexpr Code kNoCode = 0xFFFFFFFF;

  // The code of the character at byte at of text (at < text.size()), whose
  // length goes to length: the bytes that CharacterLengthAt counts. It and
  // MatchesInOrder are defined here so that the column scan, which calls
  // them for every idiom, can inline them.
  static Code CodeAt(std::string_view text, size_t at, size_t& length) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const size_t left = text.size() - at;
    if (!recorddb::IsLeadByte(b[0]) || left < 2) {
      length = 1;
      return b[0];
    }
    if (left >= 4 && recorddb::IsFourByteDigit(b[1]) && recorddb::IsLeadByte(b[2]) &&
        recorddb::IsFourByteDigit(b[3])) {
      length = 4;
      return (Code{b[0]} << 24) | (Code{b[1]} << 16) | (Code{b[2]} << 8) | b[3];
    }
    length = 2;
    return (Code{b[0]} << 8) | b[1];
  }
  // The codes of the characters of text, in order.
  static void EncodeCharacters(std::string_view text, std::vector<Code>& codes);

  enum class Kind : uint8_t { kLiteral, kAnyOne, kLetter };
  struct Element {
    Kind kind;
    uint8_t letter;   // kLetter: 0 for the first letter to appear, 1 for the next...
    Code self;        // kLiteral: the character as written
    Code simplified;  // kLiteral: its simplified form, kNoCode when the same
    std::string spelling;  // kLiteral: the character's bytes as written
  };
  // A run of elements between stars; anchored at the idiom's start or end
  // when no star stands before or after it.
  struct Part {
    size_t begin;
    size_t end;
    bool hasLetters;
  };
  using Bindings = std::array<Code, 26>;

  // Whether the idiom's character c may stand where element does, letters
  // aside.
  static bool CharacterFits(const Element& element, Code c) {
    return element.kind != Kind::kLiteral || c == element.self || c == element.simplified;
  }
  // Whether part, which holds no letters, lies on the idiom's characters
  // from position at.
  bool PlainPartMatchesAt(const Part& part, size_t at) const;
  // Whether part lies on the idiom's characters from position at, binding
  // its letters in bindings; when it does not, some may be bound all the
  // same.
  bool PartMatchesAt(const Part& part, size_t at, Bindings& bindings) const;
  // Matches for a pattern with no star: its elements in order, one
  // character each, reading the idiom once.
  bool MatchesInOrder(std::string_view idiom) const {
    // Letters are numbered as they first appear, so in order they are bound
    // one after another: the first boundCount are, the others not yet.
    Bindings bound;
    size_t boundCount = 0;
    size_t at = 0;
    size_t length = 0;
    for (const Element& element : elements_) {
      if (at == idiom.size()) return false;
      const Code c = CodeAt(idiom, at, length);
      at += length;
      if (element.kind != Kind::kLetter) {
        if (!CharacterFits(element, c)) return false;
        continue;
      }
      if (element.letter < boundCount) {
        if (c != bound[element.letter]) return false;
        continue;
      }
      if (std::find(bound.begin(), bound.begin() + boundCount, c) != bound.begin() + boundCount) return false;
      bound[boundCount++] = c;
    }
    return at == idiom.size();
  }
  // Matches for a pattern with stars.
  bool MatchesWithStars(std::string_view idiom) const;
  // The first position from from on where part, which holds no letters,
  // lies on the characters and ends by limit; npos when none.
  size_t PlaceLeftmost(const Part& part, size_t from, size_t limit) const;
  size_t PartLength(const Part& part) const { return part.end - part.begin; }

  std::vector<Element> elements_;
  std::vector<Part> parts_;
  bool hasStar_ = false;
  size_t fixedCharacters_ = 0;
  size_t letters_ = 0;  // how many different letters the pattern holds
  Refusal refusal_ = Refusal::kNone;
  std::string candidate_;
  // The characters of the idiom being matched.
  mutable std::vector<Code> characters_;
};

}  // namespace dictionary
