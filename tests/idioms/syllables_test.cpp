// SPDX-License-Identifier: Apache-2.0
// The syllable table and the splitting of pinyin that the upstream data ran
// together, on the data set's own cases and on ambiguous runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "idioms/syllables.hpp"

namespace {

TEST(SyllablesTest, TheTableKnowsSyllablesAndNothingElse) {
  for (const char* syllable : {"a", "er", "zhuang", "lv", "lve", "nv", "yo", "shei", "chuai", "jiong", "fu"}) {
    EXPECT_TRUE(idioms::IsPinyinSyllable(syllable)) << syllable;
  }
  for (const char* other : {"", "jg", "gu an", "zhuangz", "n", "ng", "qong", "guen", "Hua", "lü"}) {
    EXPECT_FALSE(idioms::IsPinyinSyllable(other)) << other;
  }
  for (const char* prefix : {"z", "zh", "zhua", "zhuang", "a", "lv", "x"}) {
    EXPECT_TRUE(idioms::IsPinyinSyllablePrefix(prefix)) << prefix;
  }
  for (const char* other : {"", "u", "i", "v", "hs", "zhuangz", "zz", "zuo "}) {
    EXPECT_FALSE(idioms::IsPinyinSyllablePrefix(other)) << other;
  }
}

TEST(SyllablesTest, RunTogetherPinyinSplitsToTheCharacterCount) {
  const struct {
    const char* toneless;
    size_t syllables;
    std::optional<std::string> want;
  } kCases[] = {
      {"gerenzisaomenqianxue，moguantarenwashangshuang", 14,
       "ge ren zi sao men qian xue，mo guan ta ren wa shang shuang"},
      {"jiquanzhisheng xiang wen  lao sibuxiang wang lai", 12,
       "ji quan zhi sheng xiang wen  lao si bu xiang wang lai"},
      {"tapotie xie wu michu，de lai quan bu fei gongfu", 14, "ta po tie xie wu mi chu，de lai quan bu fei gong fu"},
      {"hua she tian zu", 4, "hua she tian zu"},  // already one syllable a character
      {"xianren", 2, "xian ren"},                 // longer syllables first
      {"xianren", 3, "xi an ren"},                // unless the count asks for more
      {"bu da bu xiang shi", 6, std::nullopt},    // a syllable is missing: no split gives six
      {"fo tou jg a hui", 4, std::nullopt},       // more runs than characters
      {"jg", 2, std::nullopt},                    // no syllables at all
      {"", 0, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(idioms::SplitIntoSyllables(c.toneless, c.syllables), c.want) << c.toneless << " / " << c.syllables;
  }
}

TEST(SyllablesTest, CountsRunsOfLettersAndChineseCharacters) {
  EXPECT_EQ(idioms::CountLetterRuns("ge ren，mo'guan  x"), 5u);
  EXPECT_EQ(idioms::CountLetterRuns("，。 "), 0u);
  const struct {
    const char* utf8;
    size_t characters;
  } kCases[] = {
      {"画蛇添足", 4}, {"各人自扫门前雪，莫管他人瓦上霜", 14}, {"〇一", 2}, {"𠀀㐀豈", 3}, {"abc，。", 0}, {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(idioms::CountChineseCharacters(c.utf8), c.characters) << c.utf8;
}

// The tables grow with the run times the count wanted, not with the run's
// square: 30,000 letters split into a few syllables, or find none, at once.
TEST(SyllablesTest, ALongRunCostsItsLengthTimesTheCountWanted) {
  std::string run;
  for (int i = 0; i < 5000; ++i) run += "zhuang";
  EXPECT_FALSE(idioms::SplitIntoSyllables(run, 4).has_value());
  EXPECT_FALSE(idioms::SplitIntoSyllables(run + " hua", 3).has_value());
  EXPECT_TRUE(idioms::SplitIntoSyllables(run + " hua", 2).has_value());  // the run stays whole
  EXPECT_EQ(idioms::SplitIntoSyllables("hua " + run.substr(0, 12), 3), "hua zhuang zhuang");
  EXPECT_EQ(idioms::SplitIntoSyllables("ab", 3), std::nullopt);  // more syllables than letters
}

}  // namespace
