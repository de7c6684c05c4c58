// SPDX-License-Identifier: Apache-2.0
// Patterns and structures over a small dictionary. Each pattern's idioms
// are worked out a second way, by a regular expression made from the
// pattern (a back-reference for a letter, a look-ahead that keeps the
// letters apart) over the fixture's idioms, and compared as a whole list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/idiom_pattern.hpp"
#include "app/search.hpp"
#include "dictionary_data.hpp"
#include "pattern_search.hpp"

namespace {

using dictionary::IdiomPattern;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

struct Row {
  const char* idiom;
  const char* initials;
  const char* explanation;
};

// Records 1 to 24, in this order. 一一一一 is no idiom: it holds one
// character four times, which ABAC must not take. Record 6's explanation
// names its own structure, record 22's initials spell it, and record 24's
// explanation holds a pattern as text.
const Row kRows[] = {
    {"一心一意", "yxyy", "专心"},
    {"三心二意", "sxey", "犹豫"},
    {"画蛇添足", "hstz", "多此一举"},
    {"心满意足", "xmyz", "满足"},
    {"足智多谋", "qzdm", "聪明"},
    {"兢兢业业", "jjyy", "AABB式的叠字"},
    {"堂堂正正", "ttzz", "光明正大"},
    {"自言自语", "zyzy", "独自说话"},
    {"不三不四", "bsbs", "不正派"},
    {"不上不下", "bsbx", "进退两难"},
    {"眉来眼去", "mlyq", "传情"},
    {"翻来覆去", "flfq", "反复"},
    {"逃之夭夭", "tzyy", "逃跑"},
    {"津津有味", "jjyw", "有趣"},
    {"将心比心", "jxbx", "体谅"},
    {"防不胜防", "fbsf", "难防"},
    {"莫须有", "mxy", "凭空捏造"},
    {"哀莫大于心死", "amdyxs", "最可悲"},
    {"各人自扫门前雪，莫管他人瓦上霜", "grzsmqxmgtrwss", "只顾自己"},
    {"一一一一", "yyyy", "不是成语"},
    {"足足有余", "zzyy", "有余"},
    {"来来去去", "aabb", "来回"},
    {"一路顺风", "ylsf", "旅途平安"},
    {"画龙点睛", "hldj", "如?心?意之类"},
};

// The traditional characters of the patterns below, with their simplified
// forms, for the regular expressions.
const std::map<char32_t, char32_t> kTraditional = {{U'畫', U'画'}, {U'龍', U'龙'}};

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

std::wstring Wide(const std::u32string& text) { return std::wstring(text.begin(), text.end()); }

// The pattern as an ECMAScript regular expression over whole idioms.
std::wregex Oracle(const std::string& utf8) {
  std::wstring expression;
  std::map<char32_t, int> groups;
  for (const char32_t c : Decode(utf8)) {
    if (c == U'?' || c == U'？') {
      expression += L".";
    } else if (c == U'*' || c == U'＊') {
      expression += L".*";
    } else if (c >= U'A' && c <= U'Z') {
      if (const auto found = groups.find(c); found != groups.end()) {
        expression += L"\\" + std::to_wstring(found->second);
        continue;
      }
      std::wstring others;
      for (const auto& [letter, group] : groups) others += (others.empty() ? L"" : L"|") + (L"\\" + std::to_wstring(group));
      expression += (others.empty() ? L"" : L"(?!" + others + L")") + std::wstring(L"(.)");
      const int group = static_cast<int>(groups.size()) + 1;
      groups[c] = group;
    } else if (const auto traditional = kTraditional.find(c); traditional != kTraditional.end()) {
      expression += L"[" + Wide({c, traditional->second}) + L"]";
    } else {
      expression += Wide({c});
    }
  }
  return std::wregex(expression, std::regex::ECMAScript);
}

class PatternSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DbCreate("", "id,idiom,pinyin,explanation,source,example,toneless,initials", "");
    for (const Row& row : kRows) {
      DbAppendRecord();
      DbSetField(idiom_fields::kIdiom, Gbk(row.idiom));
      DbSetField(idiom_fields::kExplanation, Gbk(row.explanation));
      DbSetField(idiom_fields::kInitials, row.initials);
    }
  }

  // The fixture's records that the oracle matches, shortest first.
  static std::vector<int32_t> Expected(const std::string& pattern) {
    const std::wregex oracle = Oracle(pattern);
    std::vector<std::pair<size_t, int32_t>> found;
    for (int32_t record = 1; record <= static_cast<int32_t>(std::size(kRows)); ++record) {
      const std::u32string idiom = Decode(kRows[record - 1].idiom);
      if (std::regex_match(Wide(idiom), oracle)) found.emplace_back(idiom.size(), record);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> records;
    for (const auto& [length, record] : found) records.push_back(record);
    return records;
  }

  std::vector<int32_t> Search(bool initials, const std::string& utf8) {
    const std::vector<int32_t> records = view.Searched(initials, Gbk(utf8));
    for (const dictionary_testing::Item& item : view.items) EXPECT_EQ(item.text, Gbk(kRows[item.data - 1].idiom));
    return records;
  }

  FakeView view;
};

TEST_F(PatternSearchTest, PatternsFindWhatTheirRegularExpressionsFind) {
  const char* const kPatterns[] = {
      "?心?意", "？心？意", "一*", "一＊", "*足", "＊足", "心*足", "A来B去", "不A不B", "*心*", "?心*",
      "*莫*", "*，*", "A*A", "A?A?", "**一**", "*A*A", "A*A*", "*A?A*", "AB*", "A*", "畫蛇*", "畫*", "*龍?睛",
      "?", "*", "??", "???", "*??", "AA??", "?A?A", "一A一B", "A*，*", "*?心?*", "不*不*", "*A来*",
  };
  for (const char* pattern : kPatterns) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(dictionary::PatternRecords(Gbk(pattern)), Expected(pattern));
  }
  // The table means something: these find what the issue names.
  EXPECT_EQ(Expected("?心?意"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Expected("A来B去"), (std::vector<int32_t>{11, 12, 22}));
}

TEST_F(PatternSearchTest, TextsThatAreNoPatternSearchAsBefore) {
  for (const char* text : {"A", "ABAC", "abac", "AB CD", "一心", "xin", "a?"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(dictionary::IsPattern(Gbk(text)), std::string(text) == "a?");
  }
  for (const char* text : {"A一", "一A", "A?", "*A", "AB一", "？"}) EXPECT_TRUE(dictionary::IsPattern(Gbk(text))) << text;
  EXPECT_EQ(Search(false, "一心"), (std::vector<int32_t>{1}));
}

TEST_F(PatternSearchTest, PatternHitsFollowTheSpecifiedHitsOnce) {
  // Record 24's explanation holds the text itself: it stays first.
  EXPECT_EQ(Search(false, "?心?意"), (std::vector<int32_t>{24, 1, 2}));
  // 足 begins the chain: the specified hits of 足* are none.
  EXPECT_EQ(Search(false, "足*"), (std::vector<int32_t>{5, 21}));
  // Patterns belong to the meaning search: by initials, ?心?意 is text.
  EXPECT_EQ(Search(true, "?心?意"), (std::vector<int32_t>{}));
}

TEST_F(PatternSearchTest, StructuresInBothModesComeLastAndOnlyInCapitals) {
  // Record 6's explanation holds AABB: a specified hit, listed once.
  EXPECT_EQ(Search(false, "AABB"), (std::vector<int32_t>{6, 7, 22}));
  EXPECT_EQ(Search(false, "aabb"), (std::vector<int32_t>{6}));
  // By initials, record 22's initials hit comes first.
  EXPECT_EQ(Search(true, "AABB"), (std::vector<int32_t>{22, 6, 7}));
  EXPECT_EQ(Search(true, "aabb"), (std::vector<int32_t>{22}));
  const struct {
    const char* structure;
    std::vector<int32_t> records;
  } kStructures[] = {
      {"ABAC", {1, 8, 9, 10}}, {"ABCC", {13}},          {"AABC", {14, 21}},
      {"ABCB", {15}},          {"ABCA", {16}},          {"AAAA", {20}},
      {"ABCD", {}},            {"AABBCCDDE", {}},       {"ABA", {}},
  };
  for (const auto& [structure, records] : kStructures) {
    SCOPED_TRACE(structure);
    EXPECT_EQ(dictionary::StructureRecords(structure), records);
    if (dictionary::IsStructure(structure)) {
      EXPECT_EQ(records, Expected(structure));
    }
  }
}

TEST_F(PatternSearchTest, HostilePatternsAreFoldedOrTurnedAway) {
  // Thousands of stars ask for no more than one.
  EXPECT_EQ(dictionary::PatternRecords(Gbk(std::string(5000, '*') + "足" + std::string(5000, '*'))),
            Expected("*足*"));
  EXPECT_EQ(dictionary::PatternRecords(Gbk("一" + std::string(5000, '*'))), Expected("一*"));
  // More characters than any idiom has, and letters in two floating parts.
  const struct {
    std::string pattern;
    IdiomPattern::Refusal refusal;
  } kRefused[] = {
      {std::string(5000, '?'), IdiomPattern::Refusal::kTooLong},
      {"A" + std::string(3000, 'B') + "*", IdiomPattern::Refusal::kTooLong},
      {std::string(dictionary::kLongestIdiomCharacters + 1, '?') + "*", IdiomPattern::Refusal::kTooLong},
      {"*A*B*", IdiomPattern::Refusal::kLettersApart},
      {"*A*A*", IdiomPattern::Refusal::kLettersApart},
  };
  for (const auto& [pattern, refusal] : kRefused) {
    SCOPED_TRACE(pattern.substr(0, 40));
    const IdiomPattern compiled(pattern);
    EXPECT_EQ(compiled.Refused(), refusal);
    EXPECT_FALSE(compiled.Matches(Gbk("一心一意")));
    EXPECT_EQ(dictionary::PatternRecords(pattern), (std::vector<int32_t>{}));
  }
  EXPECT_EQ(IdiomPattern(std::string(dictionary::kLongestIdiomCharacters, '?')).Refused(),
            IdiomPattern::Refusal::kNone);

  // Stars between every character of a long idiom that almost matches: a
  // backtracking matcher would try each way of placing them.
  const std::string idiom(4000, 'a');
  std::string stars;
  for (int i = 0; i < 15; ++i) stars += "*a";
  EXPECT_FALSE(IdiomPattern(stars + "*b*").Matches(idiom));
  EXPECT_TRUE(IdiomPattern(stars + "*").Matches(idiom));
  EXPECT_TRUE(IdiomPattern("A" + stars + "*A").Matches(idiom));
  // The one floating part with a letter is tried at every place: aB is ac
  // only at the end, where the a's after it have no room.
  EXPECT_FALSE(IdiomPattern("*a*aB" + stars + "*B").Matches(idiom + "c"));
  const std::string twice = std::string(2000, 'a') + "c" + std::string(2000, 'a') + "c";
  EXPECT_TRUE(IdiomPattern("*aB" + stars + "*B").Matches(twice));
}

TEST_F(PatternSearchTest, MatchesWholeCharactersNeverBytesInsideThem) {
  // 的 is B5 C4 and 典 B5 E4: a byte-wise case fold takes one for the other.
  const IdiomPattern pattern(Gbk("?的"));
  EXPECT_TRUE(pattern.Matches(Gbk("目的")));
  EXPECT_FALSE(pattern.Matches(Gbk("目典")));
  // 啊 is B0 A1, spelt by the middle bytes of 鞍、 (B0 B0 A1 A2).
  EXPECT_FALSE(IdiomPattern(Gbk("*啊*")).Matches(Gbk("鞍、")));
  EXPECT_TRUE(IdiomPattern(Gbk("A、")).Matches(Gbk("鞍、")));
  // A letter stands for a whole character, ASCII or Chinese.
  EXPECT_TRUE(IdiomPattern("AB").Matches(Gbk("x心")));
  EXPECT_FALSE(IdiomPattern("AA").Matches(Gbk("x心")));
}

}  // namespace
