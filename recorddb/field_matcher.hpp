// Matching one field value against a query pattern under the query flags.
//
// The pattern is folded once; Matches then looks at a stored field in place,
// markers and all, without copying it. That equals matching the decoded value
// (markers as CR LF) whenever the pattern holds no CR, LF or marker byte:
// a match can then never touch a marker or a line break. For other patterns
// NeedsDecodedValue() is true and the caller passes decoded values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace recorddb {

class FieldMatcher {
 public:
  FieldMatcher(std::string_view pattern, int32_t flags);

  // True when the stored form of a field cannot stand in for its value.
  bool NeedsDecodedValue() const { return needsDecodedValue_; }

  // True when value matches the pattern.
  bool Matches(std::string_view value) const;

 private:
  bool MatchesAt(std::string_view value, size_t at) const;

  std::array<unsigned char, 256> fold_;
  std::string pattern_;  // folded
  bool contains_;
  bool wholeCharacters_;
  bool needsDecodedValue_;
};

// Returns the length of the GBK/GB18030 character at the start of text: 4 for
// a four-byte sequence, 2 for a lead byte with its trail byte, else 1.
size_t CharacterLength(std::string_view text);

// The reference matcher: copies and folds both sides for every value, as the
// query rules are written. Slow, obviously right; tests hold FieldMatcher to it.
bool MatchesByDefinition(std::string_view value, std::string_view pattern, int32_t flags);

}  // namespace recorddb
