// SPDX-License-Identifier: Apache-2.0
// A pattern is kept as its elements (one per character it asks for) split
// into parts at the folded runs of stars. The first part is held to the
// idiom's start and the last to its end; the parts between float, each at
// the first place where it fits after the one before, which finds a match
// whenever one exists as long as they hold no letters. The one floating
// part that may hold letters is tried at every place that leaves room for
// the parts around it.
#include "app/idiom_pattern.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "recorddb/characters.hpp"

namespace dictionary {

namespace {

constexpr std::string_view kFullWidthQuestion = "\xA3\xBF";  // ？
constexpr std::string_view kFullWidthStar = "\xA3\xAA";      // ＊
constexpr size_t kNowhere = std::string_view::npos;

bool IsAnyOne(std::string_view c) { return c == "?" || c == kFullWidthQuestion; }
bool IsStar(std::string_view c) { return c == "*" || c == kFullWidthStar; }
bool IsLetter(std::string_view c) { return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z'; }
bool IsBeyondAscii(std::string_view c) { return !c.empty() && static_cast<unsigned char>(c[0]) >= 0x80; }

// The first byte 0x01 from begin on, end when none: eight bytes at a time,
// as idioms are a few bytes long and a call to memchr costs more than that.
static_assert(std::endian::native == std::endian::little, "the separator search reads the lowest byte first");
const char* FindSeparator(const char* begin, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighs = 0x8080808080808080;
  for (; end - begin >= 8; begin += 8) {
    uint64_t word;
    std::memcpy(&word, begin, 8);
    const uint64_t x = word ^ kOnes;  // a separator's byte becomes 0
    // The lowest flagged byte is the first 0: a borrow may flag bytes above
    // it, never below.
    const uint64_t zeros = (x - kOnes) & ~x & kHighs;
    if (zeros != 0) return begin + std::countr_zero(zeros) / 8;
  }
  while (begin < end && *begin != '\x01') ++begin;
  return begin;
}

// The characters of text, in order.
void SplitCharacters(std::string_view text, std::vector<std::string_view>& characters) {
  characters.clear();
  while (!text.empty()) {
    const size_t length = CharacterLengthAt(text);
    characters.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
}

}  // namespace

size_t CharacterLengthAt(std::string_view text) { return recorddb::CharacterLength(text); }

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(CharacterLengthAt(text));
  return count;
}

bool IsPattern(std::string_view text) {
  std::vector<std::string_view> characters;
  SplitCharacters(text, characters);
  const auto marksOrChinese = [&characters](size_t i) {
    return i < characters.size() &&
           (IsAnyOne(characters[i]) || IsStar(characters[i]) || IsBeyondAscii(characters[i]));
  };
  for (size_t i = 0; i < characters.size(); ++i) {
    if (IsAnyOne(characters[i]) || IsStar(characters[i])) return true;
    if (IsLetter(characters[i]) && ((i > 0 && marksOrChinese(i - 1)) || marksOrChinese(i + 1))) return true;
  }
  return false;
}

bool IsStructure(std::string_view text) {
  if (text.size() < 4 || text.size() > 8) return false;
  std::array<int, 26> seen{};
  bool repeated = false;
  for (const char c : text) {
    if (c < 'A' || c > 'Z') return false;
    repeated = repeated || ++seen[static_cast<size_t>(c - 'A')] > 1;
  }
  return repeated;
}

IdiomPattern::IdiomPattern(std::string_view text, const std::function<std::string(std::string_view)>& simplified) {
  std::vector<std::string_view> characters;
  SplitCharacters(text, characters);
  std::array<uint8_t, 26> slots{};
  size_t partBegin = 0;
  const auto endPart = [this, &partBegin] {
    parts_.push_back(Part{partBegin, elements_.size(), false});
    partBegin = elements_.size();
  };
  for (const std::string_view c : characters) {
    if (IsStar(c)) {
      // A run of stars asks for no more than one star does.
      if (!hasStar_ || partBegin != elements_.size()) endPart();
      hasStar_ = true;
      continue;
    }
    Element element{Kind::kLiteral, 0, kNoCode, kNoCode, {}};
    if (IsAnyOne(c)) {
      element.kind = Kind::kAnyOne;
    } else if (IsLetter(c)) {
      // Letters are numbered in the order they first appear.
      uint8_t& slot = slots[static_cast<size_t>(c[0] - 'A')];
      if (slot == 0) slot = static_cast<uint8_t>(++letters_);
      element.kind = Kind::kLetter;
      element.letter = static_cast<uint8_t>(slot - 1);
    } else {
      std::vector<Code> code;
      EncodeCharacters(c, code);
      element.self = code.front();
      element.spelling = std::string(c);
      if (simplified && IsBeyondAscii(c)) {
        const std::string other = simplified(c);
        EncodeCharacters(other, code);
        if (code.size() == 1 && code.front() != element.self) element.simplified = code.front();
      }
    }
    elements_.push_back(std::move(element));
    if (elements_.size() > kLongestIdiomCharacters) {
      refusal_ = Refusal::kTooLong;
      return;
    }
  }
  endPart();
  fixedCharacters_ = elements_.size();

  size_t letteredFloating = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    part.hasLetters = std::any_of(elements_.begin() + static_cast<ptrdiff_t>(part.begin),
                                  elements_.begin() + static_cast<ptrdiff_t>(part.end),
                                  [](const Element& e) { return e.kind == Kind::kLetter; });
    if (part.hasLetters && i > 0 && i + 1 < parts_.size()) ++letteredFloating;
  }
  if (letteredFloating > 1) {
    refusal_ = Refusal::kLettersApart;
    return;
  }

  // The longest run of plain characters within one part.
  for (const Part& part : parts_) {
    std::string run;
    for (size_t i = part.begin; i <= part.end; ++i) {
      const bool plain = i < part.end && elements_[i].kind == Kind::kLiteral && elements_[i].simplified == kNoCode;
      if (plain) {
        run += elements_[i].spelling;
        continue;
      }
      if (run.size() > candidate_.size()) candidate_ = run;
      run.clear();
    }
  }
}

void IdiomPattern::EncodeCharacters(std::string_view text, std::vector<Code>& codes) {
  codes.clear();
  size_t length = 0;
  for (size_t at = 0; at < text.size(); at += length) codes.push_back(CodeAt(text, at, length));
}

bool IdiomPattern::PlainPartMatchesAt(const Part& part, size_t at) const {
  for (size_t i = part.begin; i < part.end; ++i) {
    if (!CharacterFits(elements_[i], characters_[at + i - part.begin])) return false;
  }
  return true;
}

bool IdiomPattern::PartMatchesAt(const Part& part, size_t at, Bindings& bound) const {
  if (!part.hasLetters) return PlainPartMatchesAt(part, at);
  for (size_t i = part.begin; i < part.end; ++i) {
    const Code c = characters_[at + i - part.begin];
    const Element& element = elements_[i];
    if (element.kind != Kind::kLetter) {
      if (!CharacterFits(element, c)) return false;
      continue;
    }
    Code& mine = bound[element.letter];
    if (mine != kNoCode) {
      if (c != mine) return false;
      continue;
    }
    // Another letter's character is not this letter's.
    if (std::find(bound.begin(), bound.begin() + letters_, c) != bound.begin() + letters_) return false;
    mine = c;
  }
  return true;
}

size_t IdiomPattern::PlaceLeftmost(const Part& part, size_t from, size_t limit) const {
  for (size_t at = from; at + PartLength(part) <= limit; ++at) {
    if (PlainPartMatchesAt(part, at)) return at;
  }
  return kNowhere;
}

bool IdiomPattern::MatchesWithStars(std::string_view idiom) const {
  EncodeCharacters(idiom, characters_);
  const size_t n = characters_.size();
  if (n < fixedCharacters_) return false;
  Bindings bindings;
  std::fill_n(bindings.begin(), letters_, kNoCode);
  const Part& head = parts_.front();
  const Part& tail = parts_.back();
  if (!PartMatchesAt(head, 0, bindings) || !PartMatchesAt(tail, n - PartLength(tail), bindings)) return false;

  const size_t last = parts_.size() - 1;  // the tail's index; floating parts lie between
  size_t lettered = last;
  for (size_t i = 1; i < last; ++i) {
    if (parts_[i].hasLetters) lettered = i;
  }
  const size_t limit = n - PartLength(tail);
  size_t from = PartLength(head);
  for (size_t i = 1; i < lettered; ++i) {
    const size_t at = PlaceLeftmost(parts_[i], from, limit);
    if (at == kNowhere) return false;
    from = at + PartLength(parts_[i]);
  }
  if (lettered == last) return true;

  // The parts after the lettered one, each as far right as it fits: the
  // lettered part may end where the first of them begins.
  const Part& free = parts_[lettered];
  const size_t lowest = from + PartLength(free);
  size_t end = limit;
  for (size_t i = last - 1; i > lettered; --i) {
    const size_t length = PartLength(parts_[i]);
    if (end < lowest + length) return false;
    size_t at = end - length;
    while (!PlainPartMatchesAt(parts_[i], at)) {
      if (at == lowest) return false;
      --at;
    }
    end = at;
  }
  for (size_t at = from; at + PartLength(free) <= end; ++at) {
    Bindings tried = bindings;  // a part that fails leaves its letters half bound
    if (PartMatchesAt(free, at, tried)) return true;
  }
  return false;
}

std::vector<std::pair<size_t, int32_t>> IdiomPattern::MatchColumn(std::string_view column) const {
  constexpr char kMarker = '\x02';
  std::vector<std::pair<size_t, int32_t>> found;
  if (refusal_ != Refusal::kNone) return found;
  // Idioms hold no line break; a column that does is read value by value
  // with each marker made CR LF again.
  const bool marked = column.find(kMarker) != std::string_view::npos;
  const char* const end = column.data() + column.size();
  int32_t record = 0;
  for (const char* begin = column.data(); begin < end;) {
    const char* const stop = FindSeparator(begin, end);
    const std::string_view value(begin, static_cast<size_t>(stop - begin));
    begin = stop + 1;
    ++record;
    if (!marked) {
      if (Matches(value)) found.emplace_back(CountCharacters(value), record);
      continue;
    }
    std::string decoded;
    for (const char c : value) decoded += c == kMarker ? std::string("\r\n") : std::string(1, c);
    if (Matches(decoded)) found.emplace_back(CountCharacters(decoded), record);
  }
  return found;
}

}  // namespace dictionary
