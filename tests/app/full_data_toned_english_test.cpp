// SPDX-License-Identifier: Apache-2.0
// Pinyin with tones and English words on the full idiom data set with
// CC-CEDICT's English, both read from $CHENGYU_DATA and imported as
// recorddb import-idioms --english does: what each appends is exactly what
// reading every record finds, ranked, so the candidate queries lose no
// idiom; the commonest idioms, mended ones among them, are found by their
// toned pinyin and their English; and the entry shows the English.
#include <gtest/gtest.h>


#include "app/entry.hpp"
#include "app/full_pinyin.hpp"
#include "app/search.hpp"
#include "app/toned_pinyin.hpp"
#include "dictionary_data.hpp"
#include "english_words.hpp"
#include "full_data_fixture.hpp"

namespace {

using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

class FullDataTonedEnglishTest : public dictionary_testing::FullDataTest {
 protected:
  static void SetUpTestSuite() { english_ = ImportFullData("idioms.tsv", true); }

  std::vector<int32_t> Search(bool initials, const std::string& gbk) {
    return view.Searched(initials, gbk);
  }

  // The record of idiom (UTF-8), 0 when none.
  static int32_t RecordOf(const char* idiom) {
    DbQuery(idiom_fields::kIdiom, Gbk(idiom), 0);
    return DbFindNext();
  }

  static size_t english_;
  FakeView view;
};

size_t FullDataTonedEnglishTest::english_ = 0;

// The records not listed that matcher ranks, as RunSearch appends them,
// found by reading every record.
template <class Matcher, class Rank>
std::vector<int32_t> EveryRecordRanked(Matcher& matcher, int32_t field, Rank none,
                                       const std::vector<int32_t>& listed) {
  std::vector<std::vector<int32_t>> ranked(static_cast<size_t>(none));
  for (int32_t record = 1; record <= DbRecordCount(); ++record) {
    if (std::find(listed.begin(), listed.end(), record) != listed.end()) continue;
    DbSelectRecord(record);
    const Rank rank = matcher.Match(DbGetField(field));
    if (rank != none) ranked[static_cast<size_t>(rank)].push_back(record);
  }
  std::vector<int32_t> all;
  for (const std::vector<int32_t>& records : ranked) all.insert(all.end(), records.begin(), records.end());
  return all;
}

TEST_F(FullDataTonedEnglishTest, TonedHitsAreWhatReadingEveryRecordFinds) {
  for (const char* text : {"hua4 she2", "hua4", "lv4", "lü", "nü3", "yi1 fan1", "zhi1", "ming5", "huà shé tiān zú",
                           "bu4 ke3", "xue3", "shang4 shui3"}) {
    const dictionary::TonedPinyin pinyin(Gbk(text));
    ASSERT_TRUE(pinyin.IsTonedPinyin()) << text;
    const std::vector<int32_t> found = Search(true, Gbk(text));
    EXPECT_EQ(found, EveryRecordRanked(pinyin, idiom_fields::kPinyin, dictionary::PinyinMatch::kNone, {})) << text;
  }
}

TEST_F(FullDataTonedEnglishTest, EnglishHitsAreWhatReadingEveryRecordFinds) {
  EXPECT_GT(english_, 5000u);
  for (const char* text : {"snake", "plain sailing", "tiger", "the", "heart", "to draw legs"}) {
    std::vector<int32_t> meaning;
    for (const int32_t field : {idiom_fields::kIdiom, idiom_fields::kExplanation}) {
      DbQuery(field, text, kDbFoldCase | kDbContains | kDbWholeCharacters);
      for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) meaning.push_back(record);
    }
    // Then the full pinyin hits ("snake" reads as s-na-ke), then the English.
    std::vector<int32_t> want = meaning;
    dictionary::FullPinyin pinyin(text);
    const std::vector<int32_t> full =
        EveryRecordRanked(pinyin, idiom_fields::kTonelessPinyin, dictionary::PinyinMatch::kNone, want);
    want.insert(want.end(), full.begin(), full.end());
    const dictionary::EnglishWords words(text);
    const std::vector<int32_t> english =
        EveryRecordRanked(words, idiom_fields::kEnglish, dictionary::EnglishMatch::kNone, want);
    EXPECT_FALSE(english.empty()) << text;
    want.insert(want.end(), english.begin(), english.end());
    EXPECT_EQ(Search(false, text), want) << text;
  }
}

TEST_F(FullDataTonedEnglishTest, CommonIdiomsAreFoundByTonedPinyinAndEnglish) {
  const struct {
    bool initials;
    const char* text;
    const char* idiom;
  } kCases[] = {
      {true, "hua4 she2 tian1 zu2", "画蛇添足"},   {false, "huà shé tiān zú", "画蛇添足"},
      {true, "yi1 fan1 feng1 shun4", "一帆风顺"},  {false, "yī fān fēng shùn", "一帆风顺"},
      {true, "qu3 er2 dai4 zhi1", "取而代之"},     {true, "yi1 mu2 yi1 yang4", "一模一样"},
      {true, "lei4ru2yu3xia4", "泪如雨下"},        {true, "qing2 bu4 zi4 jin1", "情不自禁"},
      {true, "lv4 shui3 qing1 shan1", "绿水青山"}, {true, "lǜ shuǐ", "绿水青山"},
      {false, "plain sailing", "一帆风顺"},        {false, "legs snake", "画蛇添足"},
  };
  for (const auto& c : kCases) {
    const std::vector<int32_t> found = Search(c.initials, Gbk(c.text));
    const int32_t record = RecordOf(c.idiom);
    ASSERT_NE(record, 0) << c.idiom;
    EXPECT_NE(std::find(found.begin(), found.end(), record), found.end()) << c.text;
  }
  // A mended tone finds the idiom no more by the wrong one.
  EXPECT_EQ(Search(true, Gbk("yi1 fan2 feng1 shun4")), std::vector<int32_t>{});
}

TEST_F(FullDataTonedEnglishTest, TheEntryEndsWithItsEnglishWhereThereIsSome) {
  DbSelectRecord(RecordOf("一帆风顺"));
  const std::string entry = *codec::Gb18030ToUtf8(dictionary::EntryText());
  EXPECT_NE(entry.find("\r\n\r\n『英文』:\r\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("plain sailing"), std::string::npos) << entry;
  DbSelectRecord(RecordOf("各人自扫门前雪，莫管他人瓦上霜"));
  EXPECT_EQ(codec::Gb18030ToUtf8(dictionary::EntryText())->find("『英文』"), std::string::npos);
}

}  // namespace
