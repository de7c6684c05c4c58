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
    Element element{Kind::kLiteral, 0, {}, {}};
    if (IsAnyOne(c)) {
      element.kind = Kind::kAnyOne;
    } else if (IsLetter(c)) {
      element.kind = Kind::kLetter;
      element.letter = static_cast<uint8_t>(c[0] - 'A');
    } else {
      element.self = std::string(c);
      if (simplified && IsBeyondAscii(c)) {
        std::string other = simplified(c);
        if (other != c && CountCharacters(other) == 1) element.simplified = std::move(other);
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
      const bool plain = i < part.end && elements_[i].kind == Kind::kLiteral && elements_[i].simplified.empty();
      if (plain) {
        run += elements_[i].self;
        continue;
      }
      if (run.size() > candidate_.size()) candidate_ = run;
      run.clear();
    }
  }
}

bool IdiomPattern::CharacterFits(const Element& element, std::string_view c) {
  return element.kind != Kind::kLiteral || c == element.self ||
         (!element.simplified.empty() && c == element.simplified);
}

bool IdiomPattern::PlainPartMatchesAt(const Part& part, size_t at) const {
  for (size_t i = part.begin; i < part.end; ++i) {
    if (!CharacterFits(elements_[i], characters_[at + i - part.begin])) return false;
  }
  return true;
}

bool IdiomPattern::PartMatchesAt(const Part& part, size_t at, Bindings& bindings) const {
  if (!part.hasLetters) return PlainPartMatchesAt(part, at);
  Bindings bound = bindings;
  for (size_t i = part.begin; i < part.end; ++i) {
    const std::string_view c = characters_[at + i - part.begin];
    const Element& element = elements_[i];
    if (element.kind != Kind::kLetter) {
      if (!CharacterFits(element, c)) return false;
      continue;
    }
    std::string_view& mine = bound[element.letter];
    if (!mine.empty()) {
      if (c != mine) return false;
      continue;
    }
    // Another letter's character is not this letter's.
    if (std::find(bound.begin(), bound.end(), c) != bound.end()) return false;
    mine = c;
  }
  bindings = bound;
  return true;
}

size_t IdiomPattern::PlaceLeftmost(const Part& part, size_t from, size_t limit) const {
  for (size_t at = from; at + PartLength(part) <= limit; ++at) {
    if (PlainPartMatchesAt(part, at)) return at;
  }
  return kNowhere;
}

bool IdiomPattern::Matches(std::string_view idiom) const {
  if (refusal_ != Refusal::kNone || idiom.size() < fixedCharacters_) return false;
  if (!hasStar_ && idiom.size() > 4 * fixedCharacters_) return false;
  SplitCharacters(idiom, characters_);
  const size_t n = characters_.size();
  Bindings bindings{};
  if (!hasStar_) return n == fixedCharacters_ && PartMatchesAt(parts_.front(), 0, bindings);
  if (n < fixedCharacters_) return false;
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
    Bindings tried = bindings;
    if (PartMatchesAt(free, at, tried)) return true;
  }
  return false;
}

}  // namespace dictionary
