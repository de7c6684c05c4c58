// SPDX-License-Identifier: Apache-2.0
// Tone marks are folded through a table of the marked letters that pinyin
// uses; a character outside the table passes unchanged, so the conversion
// never loses text it does not know.
#include "idioms/pinyin.hpp"

#include <array>

#include "idioms/utf8.hpp"

namespace idioms {

namespace {

// One row of the tone table. Rows are compared with a whole UTF-8 sequence, never with a single
// byte, so marked must hold exactly one character.
struct Folding {
  std::string_view marked;  // UTF-8
  char plain;
};

// The array size is spelt out, so a further row needs the 32 raised too. No row may have 0 as its
// plain letter, because PinyinWithoutTones reads 0 as "not in the table".
constexpr std::array<Folding, 32> kFoldings{{
    {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ɑ", 'a'},
    {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'}, {"è", 'e'}, {"ê", 'e'},
    {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'},
    {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'}, {"ò", 'o'},
    {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'},
    {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'}, {"ǜ", 'v'}, {"ü", 'v'},
    {"ń", 'n'}, {"ň", 'n'}, {"ǹ", 'n'}, {"ḿ", 'm'}, {"ɡ", 'g'},
}};

constexpr std::string_view kIdeographicSpace = "\u3000";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Blanks are only remembered when met and written before the next other byte, so a blank at the
// end is never written: " a \t b " becomes "a b". Copying byte by byte is sound because the first
// byte of U+3000 is a lead byte, which cannot match inside another character.
std::string NormalizePinyinSpacing(std::string_view pinyin) {
  std::string out;
  bool pendingSpace = false;
  size_t i = 0;
  while (i < pinyin.size()) {
    if (pinyin[i] == ' ' || pinyin[i] == '\t') {
      pendingSpace = true;
      ++i;
    } else if (pinyin.substr(i).starts_with(kIdeographicSpace)) {
      pendingSpace = true;
      i += kIdeographicSpace.size();
    } else {
      // With out still empty the blanks were leading ones, and they are dropped.
      if (pendingSpace && !out.empty()) out += ' ';
      pendingSpace = false;
      out += pinyin[i++];
    }
  }
  return out;
}

std::string PinyinWithoutTones(std::string_view pinyin) {
  std::string out;
  out.reserve(pinyin.size());
  size_t i = 0;
  while (i < pinyin.size()) {
    const char c = pinyin[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      ++i;
      continue;
    }
    // substr stops at the end of the text, so a sequence cut short there gives a shorter view; it
    // matches no row and is copied as it is.
    const std::string_view character = pinyin.substr(i, Utf8SequenceLength(static_cast<unsigned char>(c)));
    char plain = 0;
    for (const Folding& folding : kFoldings) {
      if (folding.marked == character) plain = folding.plain;
    }
    if (plain != 0) {
      out += plain;
    } else {
      out += character;
    }
    // Steps by the bytes really taken, not by the length the lead byte promises, so i never passes
    // the end.
    i += character.size();
  }
  return out;
}

// Works on the toneless text, so a marked first letter counts as a letter: "ān" gives "a" and
// "xī'ān" gives "xa". Syllables written together give one initial only, "gèrén" just "g".
std::string PinyinInitials(std::string_view pinyin) {
  std::string initials;
  bool inSyllable = false;
  for (const char c : PinyinWithoutTones(pinyin)) {
    const bool letter = IsAsciiLetter(c);
    if (letter && !inSyllable) initials += c;
    inSyllable = letter;
  }
  return initials;
}

// Walks both texts in step, one character of pinyin at a time, with at never past the end of
// toneless. For "gèrénzì" and "ge ren zi", r meets the space at 2, so a space goes out before it
// and at moves on to the r. Since plain is lower case, toneless must be too.
std::string SpacedLike(std::string_view pinyin, std::string_view toneless) {
  std::string out;
  size_t at = 0;  // in toneless
  size_t i = 0;
  while (i < pinyin.size()) {
    const std::string_view character = pinyin.substr(i, Utf8SequenceLength(static_cast<unsigned char>(pinyin[i])));
    const std::string plain = PinyinWithoutTones(character);
    const bool letter = plain.size() == 1 && IsAsciiLetter(plain[0]);
    if (letter) {
      // A space already copied from pinyin is not doubled, and none is put at the very start; a
      // space left in toneless then fails the letter comparison below.
      if (at < toneless.size() && toneless[at] == ' ' && !out.empty() && out.back() != ' ') {
        out += ' ';
        ++at;
      }
      if (at >= toneless.size() || toneless[at] != plain[0]) return std::string(pinyin);
      // Blanks, punctuation and unknown characters must stand in both texts at the same place.
      ++at;
    } else if (toneless.substr(at).starts_with(plain)) {
      at += plain.size();
    } else {
      return std::string(pinyin);
    }
    out += character;
    i += character.size();
  }
  // Letters left over in toneless mean that the readings differ, so the spaced text is dropped.
  return at == toneless.size() ? out : std::string(pinyin);
}

}  // namespace idioms
