// SPDX-License-Identifier: Apache-2.0
// Pinyin typed with tones, in both searches, and English words in the
// meaning search, against a fake window: each is appended after the hits
// that come before it, ranked, each idiom once.
#include <gtest/gtest.h>

#include <iterator>

#include "app/search.hpp"
#include "app/toned_pinyin.hpp"
#include "dictionary_data.hpp"
#include "english_words.hpp"

namespace {

using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

struct Row {
  const char* idiom;
  const char* pinyin;
  const char* toneless;
  const char* initials;
  const char* explanation;
  const char* english;
};

// Records 1 to 10, in this order.
const Row kRows[] = {
    {"画蛇添足", "huà shé tiān zú", "hua she tian zu", "hstz", "比喻多此一举",
     "to draw legs on a snake\r\nto spoil a thing by adding to it"},
    {"画龙点睛", "huà lóng diǎn jīng", "hua long dian jing", "hldj", "比喻点明实质",
     "to paint in the pupils of a dragon's eyes\r\nthe finishing touch"},
    {"绿林好汉", "lù lín hǎo hàn", "lu lin hao han", "llhh", "聚集山林的人",
     "heroes of the greenwood\r\noutlaws who lie hidden like a snake in the grass"},
    {"绿水青山", "lǜ shuǐ qīng shān", "lv shui qing shan", "lsqs", "美好山河",
     "green waters and blue hills\r\na fine landscape"},
    {"虎头蛇尾", "hǔ tóu shé wěi", "hu tou she wei", "htsw", "有始无终",
     "a tiger's head and a snake's tail\r\na fine start and a poor finish"},
    {"打草惊蛇", "dǎ cǎo jīng shé", "da cao jing she", "dcjs", "做法不谨慎", "to beat the grass and startle the snake"},
    {"聪明伶俐", "cōng ming líng lì", "cong ming ling li", "cmll", "聪明灵活", ""},
    {"女中丈夫", "nǚ zhōng zhàng fū", "nv zhong zhang fu", "nzzf", "有丈夫气概的女子 (no snake)", ""},
    {"画蛇", "huà shé", "hua she", "hs", "画一条蛇", ""},
    {"平步青云", "píng bù qīng yún", "ping bu qing yun", "pbqy", "读作 ming5", ""},
};

class TonedAndEnglishSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DbCreate("", "id,idiom,pinyin,explanation,source,example,toneless,initials,english", "");
    for (const Row& row : kRows) {
      DbAppendRecord();
      DbSetField(idiom_fields::kIdiom, Gbk(row.idiom));
      DbSetField(idiom_fields::kPinyin, Gbk(row.pinyin));
      DbSetField(idiom_fields::kExplanation, Gbk(row.explanation));
      DbSetField(idiom_fields::kTonelessPinyin, row.toneless);
      DbSetField(idiom_fields::kInitials, row.initials);
      DbSetField(idiom_fields::kEnglish, row.english);
    }
  }

  std::vector<int32_t> Search(bool initials, const char* utf8) {
    const std::vector<int32_t> records = view.Searched(initials, Gbk(utf8));
    for (const dictionary_testing::Item& item : view.items) EXPECT_EQ(item.text, Gbk(kRows[item.data - 1].idiom));
    return records;
  }

  FakeView view;
};

TEST_F(TonedAndEnglishSearchTest, TonesTypedAsNumbersOrMarksFindInBothSearches) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      // Whole matches first (画蛇), then from the first syllable (画蛇添足).
      {"hua4 she2", {9, 1}},
      {"hua4she2", {9, 1}},
      {"huà shé", {9, 1}},
      {"huàshé", {9, 1}},
      {"HUA4 She2", {9, 1}},
      {"hua4 she2 tian1 zu2", {1}},
      {"huà shé tiān zú", {1}},
      {"hua4 lóng", {2}},           // numbers and marks in one text
      {"hua4 she", {9, 1}},         // a syllable without a tone takes any
      {"hua2 she2", {}},            // a tone typed is that tone only
      {"hua4 she4", {}},
      {"she2", {1, 5, 6, 9}},       // inside each, in record order
      {"ming5", {7}},               // 5 is the neutral tone
      {"ming2", {}},
      {"jing1 she2", {6}},
      // ü as v, u:, ü with or without a tone mark, or u after l and n.
      {"lv4", {4}},
      {"lü4", {4}},
      {"lǜ", {4}},
      {"lu:4", {4}},
      {"lü", {4}},
      {"lv4 shui3", {4}},
      {"lu4", {3, 4}},
      {"nü3", {8}},
      {"nv3 zhong1", {8}},
      {"nu3 zhong1", {8}},
      // Not pinyin with tones: a digit out of range, letters that are no
      // syllables.
      {"hua6", {}},
      {"xq4", {}},
  };
  for (const bool initials : {true, false}) {
    for (const auto& c : kCases) {
      std::vector<int32_t> want = c.records;
      // The meaning search lists its explanation hit for the text first.
      if (!initials && std::string(c.text) == "ming5") want.insert(want.begin(), 10);
      EXPECT_EQ(Search(initials, c.text), want) << c.text << (initials ? " by initials" : " by meaning");
    }
  }
}

TEST_F(TonedAndEnglishSearchTest, TonedTextIsReadAsPinyinNeverAsChinese) {
  EXPECT_TRUE(dictionary::TonedPinyin(Gbk("huà shé")).IsTonedPinyin());
  EXPECT_TRUE(dictionary::TonedPinyin("lv4").IsTonedPinyin());
  EXPECT_TRUE(dictionary::TonedPinyin(Gbk("lü")).IsTonedPinyin());
  EXPECT_FALSE(dictionary::TonedPinyin("huashe").IsTonedPinyin());  // full pinyin, searched as it was
  EXPECT_FALSE(dictionary::TonedPinyin(Gbk("画蛇")).IsTonedPinyin());
  EXPECT_FALSE(dictionary::TonedPinyin(Gbk("huà蛇")).IsTonedPinyin());
  EXPECT_FALSE(dictionary::TonedPinyin("hua6").IsTonedPinyin());
  // The initials field's own hits stay first, and alone where nothing else matches.
  EXPECT_EQ(Search(true, "hs"), (std::vector<int32_t>{1, 9}));
}

TEST_F(TonedAndEnglishSearchTest, EnglishWordsFollowTheMeaningHitsFirstSenseFirst) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      // 女中丈夫's explanation holds "snake": the meaning hit comes first;
      // then the English, first-sense hits before any-sense ones.
      {"snake", {8, 1, 5, 6, 3}},
      {"Snake LEGS", {1}},
      {"leg", {}},                  // whole words only
      {"dragon eyes", {2}},         // "dragon's" holds the word dragon
      {"fine", {4, 5}},
      {"finish", {5}},              // "finishing" holds no word "finish"
      {"snake grass", {6, 3}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(false, c.text), c.records) << c.text;
  // The initials search reads no English.
  EXPECT_EQ(Search(true, "snake"), std::vector<int32_t>{});
  // The English alone, for chengyu-cli lookup --english.
  view.searchText = "snake";
  dictionary::RunEnglishSearch(view);
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{1, 5, 6, 3}));
}

TEST(EnglishWordsTest, WordsAreWholeAndCaseFolded) {
  const dictionary::EnglishWords words("Tiger, tail");
  EXPECT_EQ(words.Match("a tiger's head\r\nand its tail"), dictionary::EnglishMatch::kAnySense);
  EXPECT_EQ(words.Match("TIGER TAIL"), dictionary::EnglishMatch::kFirstSense);
  EXPECT_EQ(words.Match("tigers' tails"), dictionary::EnglishMatch::kNone);
  EXPECT_EQ(words.Match(""), dictionary::EnglishMatch::kNone);
  EXPECT_FALSE(dictionary::EnglishWords(Gbk("老虎")).IsEnglish());
  EXPECT_FALSE(dictionary::EnglishWords(" ,.").IsEnglish());
  // A single letter is no word to look for; two letters are.
  EXPECT_FALSE(dictionary::EnglishWords("h").IsEnglish());
  EXPECT_EQ(dictionary::EnglishWords("a").Match("a snake"), dictionary::EnglishMatch::kNone);
  EXPECT_TRUE(dictionary::EnglishWords("ox").IsEnglish());
  EXPECT_EQ(dictionary::EnglishWords("an ox").Match("to play the zither to an ox"), dictionary::EnglishMatch::kFirstSense);
}

}  // namespace
