// SPDX-License-Identifier: Apache-2.0
// The typed text is cut into chunks at spaces, apostrophes and tone
// numbers; each chunk's letters are split into the fewest standard
// syllables, a tone number going to the chunk's last syllable and a tone
// mark to the syllable that holds it. Stored pinyin is read syllable by
// syllable from its GBK bytes: the letters with tone marks are the pinyin
// letters of GBK's row A8, made once from UTF-8 through the codec. The work
// of a match is the stored syllables times the typed ones.
#include "app/toned_pinyin.hpp"

#include <algorithm>
#include <optional>

#include "codec/gb18030.hpp"
#include "idioms/fields.hpp"
#include "idioms/syllables.hpp"

namespace dictionary {

namespace {

struct MarkedLetter {
  std::string gbk;
  char plain;
  int tone;  // 1-4, 0 for a letter with no tone (ü, ê)
};

const std::vector<MarkedLetter>& MarkedLetters() {
  static const std::vector<MarkedLetter> letters = [] {
    const struct {
      const char* utf8;
      char plain;
      int tone;
    } kLetters[] = {
        {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4}, {"ē", 'e', 1}, {"é", 'e', 2}, {"ě", 'e', 3},
        {"è", 'e', 4}, {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4}, {"ō", 'o', 1}, {"ó", 'o', 2},
        {"ǒ", 'o', 3}, {"ò", 'o', 4}, {"ū", 'u', 1}, {"ú", 'u', 2}, {"ǔ", 'u', 3}, {"ù", 'u', 4}, {"ǖ", 'v', 1},
        {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4}, {"ü", 'v', 0}, {"ê", 'e', 0}, {"ń", 'n', 2}, {"ň", 'n', 3},
        {"ǹ", 'n', 4}, {"ḿ", 'm', 2}, {"ɑ", 'a', 0}, {"ɡ", 'g', 0},
    };
    std::vector<MarkedLetter> table;
    for (const auto& letter : kLetters) table.push_back({*codec::Utf8ToGb18030(letter.utf8), letter.plain, letter.tone});
    return table;
  }();
  return letters;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The marked letter that text holds at its start, if any.
const MarkedLetter* MarkedLetterAt(std::string_view text) {
  for (const MarkedLetter& letter : MarkedLetters()) {
    if (text.starts_with(letter.gbk)) return &letter;
  }
  return nullptr;
}

// The length of the GB18030 character at the start of text (at least 1).
size_t CharacterLength(std::string_view text) {
  const auto byte = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  if (byte(0) < 0x80) return 1;
  if (byte(1) >= 0x30 && byte(1) <= 0x39) return std::min<size_t>(4, text.size());
  return std::min<size_t>(2, text.size());
}

// Splits letters into the fewest standard syllables; empty when none does.
std::vector<std::string> SplitSyllables(const std::string& letters) {
  const size_t n = letters.size();
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> fewest(n + 1, kNone);
  std::vector<size_t> cut(n + 1, 0);
  fewest[0] = 0;
  for (size_t end = 1; end <= n; ++end) {
    for (size_t length = 1; length <= std::min(end, idioms::kLongestPinyinSyllable); ++length) {
      const size_t from = end - length;
      if (fewest[from] == kNone || !idioms::IsPinyinSyllable(std::string_view(letters).substr(from, length))) continue;
      if (fewest[from] + 1 < fewest[end]) {
        fewest[end] = fewest[from] + 1;
        cut[end] = from;
      }
    }
  }
  if (n == 0 || fewest[n] == kNone) return {};
  std::vector<std::string> syllables;
  for (size_t end = n; end > 0; end = cut[end]) syllables.push_back(letters.substr(cut[end], end - cut[end]));
  std::reverse(syllables.begin(), syllables.end());
  return syllables;
}

}  // namespace

TonedPinyin::TonedPinyin(std::string_view text) {
  struct Chunk {
    std::string letters;
    std::vector<int> marks;  // the tone each letter's mark gives, 0 for none
    int tone = 0;            // the tone number after the chunk
  };
  std::vector<Chunk> chunks(1);
  bool toned = false;
  for (size_t i = 0; i < text.size();) {
    Chunk& chunk = chunks.back();
    const char c = text[i];
    if (IsAsciiLetter(c)) {
      const bool umlaut = Lower(c) == 'u' && i + 1 < text.size() && text[i + 1] == ':';
      chunk.letters += umlaut ? 'v' : Lower(c);
      chunk.marks.push_back(0);
      toned = toned || umlaut;
      i += umlaut ? 2 : 1;
    } else if (c >= '1' && c <= '5' && !chunk.letters.empty()) {
      chunk.tone = c - '0';
      chunks.emplace_back();
      toned = true;
      ++i;
    } else if (c == ' ' || c == '\'') {
      if (!chunk.letters.empty()) chunks.emplace_back();
      ++i;
    } else if (const MarkedLetter* letter = MarkedLetterAt(text.substr(i))) {
      chunk.letters += letter->plain;
      chunk.marks.push_back(letter->tone);
      toned = true;
      i += letter->gbk.size();
    } else {
      return;
    }
  }
  if (!toned) return;
  std::vector<Syllable> syllables;
  for (const Chunk& chunk : chunks) {
    if (chunk.letters.empty()) continue;
    const std::vector<std::string> split = SplitSyllables(chunk.letters);
    if (split.empty()) return;
    size_t at = 0;
    for (const std::string& letters : split) {
      Syllable syllable{letters, 0};
      for (size_t i = at; i < at + letters.size(); ++i) syllable.tone = std::max(syllable.tone, chunk.marks[i]);
      at += letters.size();
      syllables.push_back(std::move(syllable));
    }
    if (chunk.tone != 0) syllables.back().tone = chunk.tone;
  }
  syllables_ = std::move(syllables);
}

namespace {

struct StoredSyllable {
  std::string letters;
  int tone = 5;
};

std::vector<StoredSyllable> StoredSyllables(std::string_view pinyin) {
  std::vector<StoredSyllable> syllables;
  bool inSyllable = false;
  for (size_t i = 0; i < pinyin.size();) {
    char plain = 0;
    int tone = 0;
    size_t length = 1;
    if (IsAsciiLetter(pinyin[i])) {
      plain = Lower(pinyin[i]);
    } else if (const MarkedLetter* letter = MarkedLetterAt(pinyin.substr(i))) {
      plain = letter->plain;
      tone = letter->tone;
      length = letter->gbk.size();
    } else {
      length = CharacterLength(pinyin.substr(i));
    }
    i += length;
    if (plain == 0) {
      inSyllable = false;
      continue;
    }
    if (!inSyllable) syllables.emplace_back();
    inSyllable = true;
    syllables.back().letters += plain;
    if (tone != 0) syllables.back().tone = tone;
  }
  return syllables;
}

// Whether typed letters stand for stored ones: the same, or u typed for ü
// after l or n, as learners without a ü key type it.
bool SameLetters(std::string_view typed, std::string_view stored) {
  if (typed.size() != stored.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == stored[i]) continue;
    if (!(typed[i] == 'u' && stored[i] == 'v' && i > 0 && (stored[i - 1] == 'l' || stored[i - 1] == 'n'))) return false;
  }
  return true;
}

}  // namespace

PinyinMatch TonedPinyin::Match(std::string_view pinyin) const {
  if (syllables_.empty()) return PinyinMatch::kNone;
  const std::vector<StoredSyllable> stored = StoredSyllables(pinyin);
  if (stored.size() < syllables_.size()) return PinyinMatch::kNone;
  for (size_t start = 0; start + syllables_.size() <= stored.size(); ++start) {
    const bool all = std::equal(syllables_.begin(), syllables_.end(), stored.begin() + static_cast<std::ptrdiff_t>(start),
                                [](const Syllable& typed, const StoredSyllable& syllable) {
                                  return SameLetters(typed.letters, syllable.letters) &&
                                         (typed.tone == 0 || typed.tone == syllable.tone);
                                });
    if (!all) continue;
    if (start != 0) return PinyinMatch::kInside;
    return syllables_.size() == stored.size() ? PinyinMatch::kWhole : PinyinMatch::kFromStart;
  }
  return PinyinMatch::kNone;
}

FullPinyin::Query TonedPinyin::CandidateQuery() const {
  const std::string& first = syllables_.front().letters;
  if (syllables_.size() == 1 && first.find('u') == std::string::npos) return {idiom_fields::kTonelessPinyin, first};
  std::string initials;
  for (const Syllable& syllable : syllables_) initials += syllable.letters.front();
  return {idiom_fields::kInitials, initials};
}

}  // namespace dictionary
