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
#include <array>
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
    // A letter the codec cannot convert is left out: an empty one would
    // stand at the start of every text.
    std::vector<MarkedLetter> table;
    for (const auto& letter : kLetters) {
      const std::optional<std::string> gbk = codec::Utf8ToGb18030(letter.utf8);
      if (gbk && !gbk->empty()) table.push_back({*gbk, letter.plain, letter.tone});
    }
    return table;
  }();
  return letters;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// GBK writes the marked letters of pinyin as 0xA8 and a second byte: the
// letter of each second byte, for the stored pinyin read at every hit.
constexpr unsigned char kPinyinLetterRow = 0xA8;

const std::array<const MarkedLetter*, 256>& PinyinLetterRow() {
  static const std::array<const MarkedLetter*, 256> row = [] {
    std::array<const MarkedLetter*, 256> letters{};
    for (const MarkedLetter& letter : MarkedLetters()) {
      if (letter.gbk.size() == 2 && static_cast<unsigned char>(letter.gbk[0]) == kPinyinLetterRow) {
        letters[static_cast<unsigned char>(letter.gbk[1])] = &letter;
      }
    }
    return letters;
  }();
  return row;
}

// The marked letter that text holds at its start, if any. ASCII holds none.
const MarkedLetter* MarkedLetterAt(std::string_view text) {
  if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) return nullptr;
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == kPinyinLetterRow) {
    if (const MarkedLetter* letter = PinyinLetterRow()[static_cast<unsigned char>(text[1])]) return letter;
  }
  for (const MarkedLetter& letter : MarkedLetters()) {
    if (static_cast<unsigned char>(letter.gbk[0]) != kPinyinLetterRow && text.starts_with(letter.gbk)) return &letter;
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

void TonedPinyin::ReadStored(std::string_view pinyin) const {
  std::vector<StoredSyllable>& syllables = stored_;
  syllables.clear();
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
    StoredSyllable& syllable = syllables.back();
    if (syllable.length < syllable.letters.size()) syllable.letters[syllable.length] = plain;
    if (syllable.length < UINT8_MAX) ++syllable.length;
    if (tone != 0) syllable.tone = static_cast<uint8_t>(tone);
  }
}

namespace {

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
  ReadStored(pinyin);
  const std::vector<StoredSyllable>& stored = stored_;
  if (stored.size() < syllables_.size()) return PinyinMatch::kNone;
  for (size_t start = 0; start + syllables_.size() <= stored.size(); ++start) {
    const bool all = std::equal(syllables_.begin(), syllables_.end(), stored.begin() + static_cast<std::ptrdiff_t>(start),
                                [](const Syllable& typed, const StoredSyllable& syllable) {
                                  return SameLetters(typed.letters, syllable.Letters()) &&
                                         (typed.tone == 0 || typed.tone == syllable.tone);
                                });
    if (!all) continue;
    if (start != 0) return PinyinMatch::kInside;
    return syllables_.size() == stored.size() ? PinyinMatch::kWhole : PinyinMatch::kFromStart;
  }
  return PinyinMatch::kNone;
}

namespace {

// The GBK of ü without a tone mark.
const std::string& PlainUmlaut() {
  static const std::string umlaut = [] {
    for (const MarkedLetter& letter : MarkedLetters()) {
      if (letter.plain == 'v' && letter.tone == 0) return letter.gbk;
    }
    return std::string();
  }();
  return umlaut;
}

// Returns the syllable (ASCII, ü as v) with its tone 1-4 marked as pinyin
// marks it (on a or e, on the o of ou, else on the last vowel), in GBK; ""
// when it has no vowel to mark.
std::string MarkedSyllable(std::string_view letters, int tone) {
  size_t at = letters.find_first_of("ae");
  if (at == std::string_view::npos) at = letters.find("ou");
  if (at == std::string_view::npos) at = letters.find_last_of("iouv");
  if (at == std::string_view::npos) return "";
  for (const MarkedLetter& letter : MarkedLetters()) {
    if (letter.plain == letters[at] && letter.tone == tone) {
      std::string marked(letters.substr(0, at));
      marked += letter.gbk;
      for (const char c : letters.substr(at + 1)) marked += c == 'v' ? PlainUmlaut() : std::string(1, c);
      return marked;
    }
  }
  return "";
}

}  // namespace

FullPinyin::Query TonedPinyin::CandidateQuery() const {
  const Syllable& syllable = syllables_.front();
  const std::string& first = syllable.letters;
  const bool umlautTypedAsU = first.size() > 1 && (first[0] == 'l' || first[0] == 'n') && first[1] == 'u';
  if (syllables_.size() == 1 && !umlautTypedAsU) {
    // A tone marked as the data marks it finds only that tone's syllable.
    if (syllable.tone >= 1 && syllable.tone <= 4) {
      if (std::string marked = MarkedSyllable(first, syllable.tone); !marked.empty()) {
        return {idiom_fields::kPinyin, std::move(marked)};
      }
    }
    return {idiom_fields::kTonelessPinyin, first};
  }
  std::string initials;
  for (const Syllable& typed : syllables_) initials += typed.letters.front();
  return {idiom_fields::kInitials, initials};
}

}  // namespace dictionary
