// SPDX-License-Identifier: Apache-2.0
// Misspelt syllables read back: only runs that are no syllable, only into
// one standard syllable, every other byte kept.
#include <gtest/gtest.h>

#include "idioms/misspellings.hpp"

namespace {

TEST(MisspellingsTest, ReadsBackOnlyWhatCanMeanOneSyllable) {
  const struct {
    const char* toneless;
    const char* want;
  } kCases[] = {
      {"bu puo bu li", "bu po bu li"},     {"qie qie ci buo", "qie qie ci bo"},
      {"cheng jia li yie", "cheng jia li ye"}, {"duu qing du xing", "du qing du xing"},
      {"gui jian wu eer", "gui jian wu er"},  {"muo fuo", "mo fo"},
      {"yiao", "yao"},                      // yi before another vowel
      // Syllables as they are, typos with no sure reading, two syllables
      // run together, and a run of two letters stay.
      {"luo guo duo", "luo guo duo"},       {"feng jen duo li", "feng jen duo li"},
      {"xianning", "xianning"},             {"ee", "ee"},
      {"jg a", "jg a"},                     {"kuo，puo", "kuo，po"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(idioms::FoldMisspeltSyllables(c.toneless), c.want) << c.toneless;
}

}  // namespace
