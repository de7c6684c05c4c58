// SPDX-License-Identifier: Apache-2.0
// The forgiving search on the full idiom data set, read from $CHENGYU_DATA
// and imported as recorddb import-idioms does: what it appends is exactly
// what reading every record's pinyin finds, ranked, so the engine's
// candidate queries lose no idiom; the learner's spellings find 画蛇添足 and
// 一鸣惊人; and every idiom is found by its pinyin typed as a learner types
// it, with no tones and u for ü.
#include <gtest/gtest.h>


#include "app/full_pinyin.hpp"
#include "app/search.hpp"
#include "dictionary_data.hpp"
#include "full_data_fixture.hpp"

namespace {

using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

class FullDataSearchTest : public dictionary_testing::FullDataTest {
 protected:
  static void SetUpTestSuite() { ImportFullData("chinese-idioms-12976.txt"); }

  std::vector<int32_t> Search(bool initials, const std::string& gbk) {
    return view.Searched(initials, gbk);
  }

  // The idioms of records, as UTF-8.
  static std::vector<std::string> Idioms(const std::vector<int32_t>& records) {
    std::vector<std::string> idioms;
    for (const int32_t record : records) {
      DbSelectRecord(record);
      idioms.push_back(*codec::Gb18030ToUtf8(DbGetField(idiom_fields::kIdiom)));
    }
    return idioms;
  }

  FakeView view;
};


TEST_F(FullDataSearchTest, FullPinyinAppendsWhatReadingEveryRecordFinds) {
  for (const char* text : {"h", "hs", "hstz", "huashe", "lu", "nue", "lulinhaohan", "ju", "jv", "xue", "hua she tian zu", "hstianzu", "yiming", "zh", "an", "xian",
                           "bilulanlv", "shouzhudaitu", "zhang", "gerenzisao", "Ren Wa", "chuan'", "qianlizhi"}) {
    std::vector<int32_t> plain;
    DbQuery(idiom_fields::kInitials, text, kDbFoldCase | kDbContains);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) plain.push_back(record);
    std::vector<int32_t> want = plain;
    dictionary::FullPinyin pinyin(text);
    std::vector<int32_t> ranked[3];  // whole, from the start, inside
    for (int32_t record = 1; record <= DbRecordCount(); ++record) {
      if (std::find(plain.begin(), plain.end(), record) != plain.end()) continue;
      DbSelectRecord(record);
      const dictionary::PinyinMatch match = pinyin.Match(DbGetField(idiom_fields::kTonelessPinyin));
      if (match != dictionary::PinyinMatch::kNone) ranked[static_cast<size_t>(match)].push_back(record);
    }
    for (const std::vector<int32_t>& records : ranked) want.insert(want.end(), records.begin(), records.end());
    EXPECT_EQ(Search(true, text), want) << text;
  }
}

TEST_F(FullDataSearchTest, LearnersAndTraditionalReadersFindTheIdiom) {
  const struct {
    bool initials;
    const char* text;
    const char* idiom;
  } kCases[] = {
      {true, "huashe", "画蛇添足"},         {true, "hua she tian zu", "画蛇添足"}, {true, "huashetianzu", "画蛇添足"},
      {true, "yimingjingren", "一鸣惊人"},  {true, "grzs", "各人自扫门前雪，莫管他人瓦上霜"},
      {true, "zxzgfh", "只许州官放火，不许百姓点灯"}, {false, "畫蛇添足", "画蛇添足"},
      {false, "一鳴驚人", "一鸣惊人"},  {true, "画蛇添足", "画蛇添足"},       {false, "huashe", "画蛇添足"},
      {true, "lulinhaohan", "绿林好汉"},   {true, "nue", "暴虐无道"},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string> found = Idioms(Search(c.initials, Gbk(c.text)));
    EXPECT_NE(std::find(found.begin(), found.end(), c.idiom), found.end()) << c.text;
  }
}

// The stored toneless pinyin's letters, run together, with ü typed u.
std::string TypedPinyin(std::string_view toneless) {
  std::string typed;
  for (const char c : toneless) {
    if (c >= 'a' && c <= 'z') typed += c == 'v' ? 'u' : c;
  }
  return typed;
}

// Whether some candidate query of pinyin finds the current record, as the
// engine's case-folded substring query would.
bool CandidateFindsCurrentRecord(const dictionary::FullPinyin& pinyin) {
  for (const dictionary::FullPinyin::Query& query : pinyin.CandidateQueries()) {
    if (DbGetField(query.field).find(query.text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(FullDataSearchTest, EveryIdiomIsFoundByItsPinyinTypedWithUForUmlaut) {
  std::vector<std::string> missed;
  for (int32_t record = 1; record <= DbRecordCount(); ++record) {
    DbSelectRecord(record);
    const std::string toneless = DbGetField(idiom_fields::kTonelessPinyin);
    dictionary::FullPinyin pinyin(TypedPinyin(toneless));
    if (pinyin.Match(toneless) != dictionary::PinyinMatch::kWhole || !CandidateFindsCurrentRecord(pinyin)) {
      missed.push_back(*codec::Gb18030ToUtf8(DbGetField(idiom_fields::kIdiom)));
    }
  }
  // The upstream rows that misspell a syllable with no sure reading (jen
  // for jin, guen for guan, jg a for jia) are mended, so none is missed.
  EXPECT_EQ(missed, std::vector<std::string>{});
  // The whole search, for a sample: the idiom comes among the first hits.
  for (int32_t record = 1; record <= DbRecordCount(); record += 997) {
    DbSelectRecord(record);
    const std::string typed = TypedPinyin(DbGetField(idiom_fields::kTonelessPinyin));
    const std::vector<int32_t> found = Search(true, typed);
    EXPECT_NE(std::find(found.begin(), found.end(), record), found.end()) << typed;
  }
}

}  // namespace
