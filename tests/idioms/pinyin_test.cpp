// SPDX-License-Identifier: Apache-2.0
// The pinyin keys: spacing, tone marks and ü removed, initials per syllable.
#include <gtest/gtest.h>

#include "idioms/pinyin.hpp"

namespace {

// Runs tables of pinyin through the spacing normaliser, the tone remover and the initials
// extractor, comparing whole strings. Tones and initials are both taken from the same accented
// input, so neither check depends on the other's result.
TEST(PinyinTest, SpacingIsOneBlankBetweenSyllables) {
  const struct {
    const char* pinyin;
    const char* want;
  } kCases[] = {
      {"āi  mò  dà  yú  xīn  sǐ", "āi mò dà yú xīn sǐ"},
      {" jì qún\u3000zhī  jiāo ", "jì qún zhī jiāo"},
      {"\u3000\u3000", ""},
      {"sú，nì yú", "sú，nì yú"},
      {"a\t\tb", "a b"},
  };
  for (const auto& c : kCases) EXPECT_EQ(idioms::NormalizePinyinSpacing(c.pinyin), c.want) << c.pinyin;
}

TEST(PinyinTest, WithoutTonesAndInitials) {
  const struct {
    const char* pinyin;
    const char* toneless;
    const char* initials;
  } kCases[] = {
      {"huà shé tiān zú", "hua she tian zu", "hstz"},
      {"shǒu zhū dài tù", "shou zhu dai tu", "szdt"},
      {"ǎi ē ǐ ò ǔ", "ai e i o u", "aeiou"},
      {"lǜ lǚ lǘ lǖ nü", "lv lv lv lv nv", "lllln"},
      {"Wén zhì wǔ gōng", "wen zhi wu gong", "wzwg"},
      {"cōnɡ mínɡ", "cong ming", "cm"},
      {"ān yú gù sú，nì yú jiù wén", "an yu gu su，ni yu jiu wen", "aygsnyjw"},
      {"ài zhī yù qí shēng ， wù", "ai zhi yu qi sheng ， wu", "azyqsw"},
      {"xī'ān", "xi'an", "xa"},
      {"ń ňg ǹ ḿ ê", "n ng n m e", "nnnme"},
      {"", "", ""},
      {"，。", "，。", ""},
  };
  for (const auto& c : kCases) {
    // Every toned ü, and the plain one, becomes v, so "lǜ nü" gives "lv nv", while punctuation and
    // spacing stay as they are.
    EXPECT_EQ(idioms::PinyinWithoutTones(c.pinyin), c.toneless) << c.pinyin;
    // A comma or apostrophe starts a new syllable without adding a letter: "xī'ān" gives "xa".
    EXPECT_EQ(idioms::PinyinInitials(c.pinyin), c.initials) << c.pinyin;
  }
}

TEST(PinyinTest, UnknownAndBrokenTextPassesUnchanged) {
  EXPECT_EQ(idioms::PinyinWithoutTones("成语 \xFF\xC3"), "成语 \xFF\xC3");
  // Neither the Chinese characters nor the cut-off byte \xE4 adds an initial.
  EXPECT_EQ(idioms::PinyinInitials("成语 zhè\xE4"), "z");
}

}  // namespace
