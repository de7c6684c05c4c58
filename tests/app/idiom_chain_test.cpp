// SPDX-License-Identifier: Apache-2.0
// The idiom chain against a fake window: the pattern that follows an
// idiom, the companion's kFollowChain, and the sound chain (同音接龙) that
// the console offers, over a small dictionary with toneless pinyin.
#include <gtest/gtest.h>

#include "app/companion.hpp"
#include "app/event_loop.hpp"
#include "app/idiom_chain.hpp"
#include "app/search.hpp"
#include "dictionary_data.hpp"
#include "temp_files.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

struct Row {
  const char* idiom;
  const char* toneless;
  const char* initials;
};

// Records 1 to 8. 足, 卒, 祖 and 族 are all zu, 走 is zou; 族 stands for a
// one-character entry, the shortest of all.
const Row kRows[] = {
    {"画蛇添足", "hua she tian zu", "hstz"},
    {"足智多谋", "zu zhi duo mou", "zzdm"},
    {"卒章显志", "zu zhang xian zhi", "zzxz"},
    {"足不出户", "zu bu chu hu", "zbch"},
    {"祖宗家法", "zu zong jia fa", "zzjf"},
    {"族", "zu", "z"},
    {"走马观花", "zou ma guan hua", "zmgh"},
    {"彼一时，此一时", "bi yi shi，ci yi shi", "byscys"},
};

class IdiomChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DbCreate("", "id,idiom,pinyin,explanation,source,example,toneless,initials", "");
    for (const Row& row : kRows) {
      DbAppendRecord();
      DbSetField(idiom_fields::kIdiom, Gbk(row.idiom));
      DbSetField(idiom_fields::kTonelessPinyin, row.toneless);
      DbSetField(idiom_fields::kInitials, row.initials);
    }
  }

  // Shows the entry of item row of the initials search for initials, as a
  // click in the list does, through the loop's handler and the companion.
  void Show(const char* initials, int32_t row) {
    view.initials = true;
    view.searchText = initials;
    RunSearch(view);
    view.selected = row;
    Raise(ControlEvent(kResultList, kClicked));
  }

  void Raise(const Event& event) {
    HandleEvent(view, event);
    companion.Handle(view, view, event);
  }

  FakeView view;
  testing_support::TempDir dir;
  Companion companion{dir.path().string(), 0, [this] { view.PostListsDone(); }};
};

TEST_F(IdiomChainTest, ThePatternIsTheLastChineseCharacterAndAStar) {
  const struct {
    const char* idiom;
    const char* pattern;
  } kCases[] = {
      {"画蛇添足", "足*"},  {"彼一时，此一时", "时*"}, {"天下为公。", "公*"}, {"一", "一*"},
      {"AB", ""},           {"", ""},                 {"，", ""},
  };
  for (const auto& [idiom, pattern] : kCases) EXPECT_EQ(ChainPattern(Gbk(idiom)), Gbk(pattern)) << idiom;
}

TEST_F(IdiomChainTest, FollowingTheChainSearchesByMeaningForTheNextIdioms) {
  // Nothing is shown yet: nothing happens.
  Raise(CompanionEvent(kFollowChain));
  EXPECT_EQ(view.searchText, "");
  Show("hstz", 0);
  Raise(CompanionEvent(kFollowChain));
  EXPECT_FALSE(view.initials);
  EXPECT_EQ(view.searchText, Gbk("足*"));
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(view.selected, -1);
  // And on from the next link: 谋 begins none.
  view.selected = 0;
  Raise(ControlEvent(kResultList, kClicked));
  Raise(CompanionEvent(kFollowChain));
  EXPECT_EQ(view.searchText, Gbk("谋*"));
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{}));
}

TEST_F(IdiomChainTest, TheSoundChainTakesTheOtherCharactersOfTheSyllableShortestFirst) {
  EXPECT_EQ(SoundChainRecords(1), (std::vector<int32_t>{6, 3, 5}));
  // 时 is shi: no idiom here begins with it.
  EXPECT_EQ(SoundChainRecords(8), (std::vector<int32_t>{}));
  EXPECT_EQ(SoundChainRecords(0), (std::vector<int32_t>{}));
  EXPECT_EQ(SoundChainRecords(99), (std::vector<int32_t>{}));
}

}  // namespace
