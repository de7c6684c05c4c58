// SPDX-License-Identifier: Apache-2.0
// The forgiving search against a fake window: full pinyin in the initials
// search and traditional characters in the meaning search are appended after
// the plain hits, which stay first and unchanged, and no idiom comes twice.
#include <gtest/gtest.h>

#include <iterator>

#include "app/full_pinyin.hpp"
#include "app/search.hpp"
#include "dictionary_data.hpp"

namespace {

using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

struct Row {
  const char* idiom;
  const char* toneless;
  const char* initials;
  const char* explanation;
};

// Records 1 to 10, in this order. Record 7's explanation holds the
// traditional 內, record 2's the simplified 内.
const Row kRows[] = {
    {"画蛇添足", "hua she tian zu", "hstz", "画蛇时添上脚，比喻多此一举"},
    {"心安理得", "xin an li de", "xald", "自以为做得合理，内心很坦然"},
    {"一鸣惊人", "yi ming jing ren", "ymjr", "比喻平时没有表现，一下子做出惊人的成绩"},
    {"筚路蓝缕", "bi lu lan lv", "blll", "驾着柴车，穿着破衣去开辟山林"},
    {"天下为公", "tian xia wei gong", "txwg", "天下是公众的"},
    {"山高水长", "shan gao shui chang", "sgsc", "像山一样高，像水一样长"},
    {"安内攘外", "an nei rang wai", "anrw", "先安定內部，再抵御外敌"},
    {"各人自扫门前雪，莫管他人瓦上霜", "ge ren zi sao men qian xue，mo guan ta ren wa shang shuang",
     "grzsmqxmgtrwss", "比喻只顾自己，不管别人"},
    {"虎头蛇尾", "hu tou she wei", "htsw", "头大如虎，尾细如蛇，比喻有始无终"},
    {"画龙点睛", "hua long dian jing", "hldj", "比喻在关键处用几句话点明实质"},
};

// Records 1 to 9 of the ranking cases: a syllable inside an idiom comes
// before the same syllable at the start of another, and ü is written v.
const Row kRankedRows[] = {
    {"百花生日", "bai hua sheng ri", "bhsr", "花朝节"},
    {"画龙点睛", "hua long dian jing", "hldj", "比喻在关键处点明实质"},
    {"画蛇添足", "hua she tian zu", "hstz", "比喻多此一举"},
    {"绿林好汉", "lv lin hao han", "llhh", "聚集山林的人"},
    {"暴虐无道", "bao nve wu dao", "bnwd", "残暴狠毒"},
    {"路不拾遗", "lu bu shi yi", "lbsy", "东西掉在路上没有人捡走"},
    {"居安思危", "ju an si wei", "jasw", "处于安乐时想到危难"},
    {"一路顺风", "yi lu shun feng", "ylsf", "旅途平安"},
    {"鞠躬尽瘁", "jv gong jin cui", "jgjc", "恭敬谨慎，竭尽心力"},
};

template <const Row* kTable, size_t kCount>
class SearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DbCreate("", "id,idiom,pinyin,explanation,source,example,toneless,initials", "");
    for (size_t i = 0; i < kCount; ++i) {
      const Row& row = kTable[i];
      DbAppendRecord();
      DbSetField(idiom_fields::kIdiom, Gbk(row.idiom));
      DbSetField(idiom_fields::kExplanation, Gbk(row.explanation));
      DbSetField(idiom_fields::kTonelessPinyin, row.toneless);
      DbSetField(idiom_fields::kInitials, row.initials);
    }
  }

  std::vector<int32_t> Search(bool initials, const char* utf8) {
    const std::vector<int32_t> records = view.Searched(initials, Gbk(utf8));
    for (const dictionary_testing::Item& item : view.items) EXPECT_EQ(item.text, Gbk(kTable[item.data - 1].idiom));
    return records;
  }

  FakeView view;
};

using ForgivingSearchTest = SearchFixture<kRows, std::size(kRows)>;
using RankedSearchTest = SearchFixture<kRankedRows, std::size(kRankedRows)>;

TEST_F(ForgivingSearchTest, InitialsSearchAlsoReadsFullPinyin) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      // The plain hits alone, unchanged: single letters add nothing new.
      {"h", {1, 9, 10}},
      {"hs", {1}},
      {"hstz", {1}},
      {"grzs", {8}},
      // Whole syllables or their first letters, spaced or not, any case.
      {"huashe", {1}},
      {"hua she", {1}},
      {"hua she tian zu", {1}},
      {"hua'she", {1}},
      {"HuaSheTianZu", {1}},
      {"huashetianzu", {1}},
      {"huashetz", {1}},
      {"hstianzu", {1}},
      {"huash", {1}},
      {"hua", {1, 10}},
      {"bilulanlv", {4}},
      {"bilulanlu", {4}},            // u for ü after l
      {"taren", {8}},                // from the middle of an idiom
      {"xuemo", {8}},                // across the comma
      {"she", {1, 9}},
      // The plain hit of anrw first, then 心安理得 (record 2) by its syllable an.
      {"an", {7, 2}},
      // Spaces part syllables; what is no pinyin finds nothing more.
      {"hu ashe", {}},
      {"huashe tian zuu", {}},
      {"tianxi a", {}},
      {"hua1", {}},
      {"hua画", {}},
      {"' '", {}},
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(true, c.text), c.records) << "text \"" << c.text << '"';
}

TEST_F(ForgivingSearchTest, MeaningSearchAlsoReadsTraditionalCharacters) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      // The plain hits alone, unchanged: idiom hits, then explanation hits.
      {"山", {6, 4, 6}},
      {"天下", {5, 5}},
      {"一", {3, 1, 3, 6}},
      // Traditional text finds what its simplified form finds.
      {"畫蛇添足", {1}},
      {"畫蛇", {1}},
      {"一鳴驚人", {3}},
      {"山高水長", {6}},
      {"畫", {1, 10}},  // 画 is in record 1's idiom and explanation: listed once
      // The plain hit (内 written 內 in record 7's explanation) comes first;
      // 内 then adds the explanation of record 2, and record 7 only once.
      {"內", {7, 2}},
      // Full pinyin finds in this mode too, after the plain hits.
      {"hua", {1, 10}},
      {"hua she", {1}},
      {"an", {7, 2}},
      {"h", {1, 9, 10}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(false, c.text), c.records) << "text \"" << c.text << '"';
}

TEST_F(ForgivingSearchTest, InitialsSearchAlsoReadsIdioms) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      {"画蛇添足", {1}},
      {"画", {1, 10}},          // idioms only: 画 in record 1's explanation adds nothing
      {"畫蛇", {1}},            // the simplified form
      {"比喻", {}},             // explanations are not read
      {"天下 ", {}},            // spaces are part of the text, as in the plain search
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(true, c.text), c.records) << "text \"" << c.text << '"';
}

TEST_F(RankedSearchTest, WholeMatchesThenMatchesFromTheStartThenTheRest) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      {"huashe", {3, 1}},
      {"hua", {2, 3, 1}},
      {"huashetianzu", {3}},
      {"huashetz", {3}},
      {"hua long", {2}},
      {"sheng", {1}},
      // u stands for ü after l, n, j, q, x and y, as v does; v never for u.
      {"lu", {4, 6, 8}},
      {"lv", {4}},
      {"lulinhaohan", {4}},
      {"lvlinhaohan", {4}},
      {"nue", {5}},
      {"baonue", {5}},
      {"ju", {7, 9}},
      {"jv", {7, 9}},
      {"jugong", {9}},
      {"lu bu", {6}},
      {"yilu", {8}},
      {"ylsf", {8}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Search(true, c.text), c.records) << "text \"" << c.text << '"';
    EXPECT_EQ(Search(false, c.text), c.records) << "meaning search, text \"" << c.text << '"';
  }
  // The plain hits of the initials search stay first and in record order;
  // the meaning search, which has none, ranks the same records.
  EXPECT_EQ(Search(true, "hs"), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Search(false, "hs"), (std::vector<int32_t>{3, 1}));
}

TEST(FullPinyinTest, MatchesByKindAndTurnsAwayTextsLongerThanThePinyin) {
  const std::string thousands(5000, 'a');
  const struct {
    std::string text;
    const char* toneless;
    dictionary::PinyinMatch want;
  } kCases[] = {
      {"zhuangzhuang", "zhuang zhuang", dictionary::PinyinMatch::kWhole},
      {"zhuangzhuangz", "zhuang zhuang", dictionary::PinyinMatch::kNone},
      {"zz", "zhuang zhuang", dictionary::PinyinMatch::kWhole},
      {"zhuang", "zhuang zhuang", dictionary::PinyinMatch::kFromStart},
      {"zhuang", "a zhuang", dictionary::PinyinMatch::kInside},
      {"lue", "hu lve", dictionary::PinyinMatch::kInside},
      {"nv", "nu li", dictionary::PinyinMatch::kNone},
      {"xv", "xu xu", dictionary::PinyinMatch::kFromStart},
      {thousands, "a a a", dictionary::PinyinMatch::kNone},
      {thousands + " a", "a a a", dictionary::PinyinMatch::kNone},
      {"a", "", dictionary::PinyinMatch::kNone},
      // Found early, bettered later or not: from the start before the end
      // of a longer pinyin, whole only with the last syllable, inside
      // after the first syllable failed, and from the start found late.
      {"h", "hua she tian zu", dictionary::PinyinMatch::kFromStart},
      {"a", "an a", dictionary::PinyinMatch::kFromStart},
      {"aa", "a a a", dictionary::PinyinMatch::kFromStart},
      {"aaa", "a a a", dictionary::PinyinMatch::kWhole},
      {"hsh", "hua hua she", dictionary::PinyinMatch::kInside},
      {"an", "ba an", dictionary::PinyinMatch::kInside},
      {"ab", "a a b", dictionary::PinyinMatch::kInside},
      {"aab", "a a b", dictionary::PinyinMatch::kWhole},
  };
  for (const auto& c : kCases) {
    dictionary::FullPinyin pinyin(c.text);
    EXPECT_EQ(pinyin.Match(c.toneless), c.want) << c.text.substr(0, 20) << " in " << c.toneless;
  }
}

}  // namespace
