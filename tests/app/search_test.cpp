// SPDX-License-Identifier: Apache-2.0
// RunSearch against a fake window: both modes, record order, duplicates,
// the empty text, spaces, and whole-character matching in the meaning search.
#include <gtest/gtest.h>

#include "app/search.hpp"
#include "dictionary_data.hpp"

namespace {

using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { dictionary_testing::BuildDictionary(); }

  std::vector<int32_t> Search(bool initials, const char* utf8) {
    const std::vector<int32_t> records = view.Searched(initials, Gbk(utf8));
    for (const dictionary_testing::Item& item : view.items) EXPECT_EQ(item.text, dictionary_testing::IdiomOf(item.data));
    return records;
  }

  FakeView view;
};

TEST_F(SearchTest, InitialsSearchFoldsCaseAndKeepsSpaces) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      {"ab", {2, 4, 5}}, {"AB", {2, 4, 5}}, {"aB", {2, 4, 5}}, {"d", {1, 3, 4}},
      {"", {}},          {"ab ", {}},       {" ab", {}},       {"zz", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(true, c.text), c.records) << "text \"" << c.text << '"';
}

TEST_F(SearchTest, MeaningSearchListsIdiomHitsThenExplanationHits) {
  const struct {
    const char* text;
    std::vector<int32_t> records;
  } kCases[] = {
      {"心", {1, 3, 3}},  // idioms 1 and 3, then the explanation of 3 again
      {"不", {2, 6, 2}},
      {" 鞍", {5}},       // the leading space is searched for
      {"鞍 ", {}},
      {"啊", {6}},        // not inside 鞍、
      {"典", {}},         // not folded onto 的
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Search(false, c.text), c.records) << "text \"" << c.text << '"';
}

TEST_F(SearchTest, EmptiesTheListOnceAndLeavesTheEntryAlone) {
  view.items = {{"old", 9}};
  view.selected = 0;
  view.entryText = "shown";
  Search(false, "zz");
  EXPECT_TRUE(view.items.empty());
  EXPECT_EQ(view.removals, 1);
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(view.entryText, "shown");
}

TEST_F(SearchTest, FindsNothingWithoutADatabase) {
  DbClose();
  EXPECT_TRUE(Search(true, "a").empty());
  EXPECT_TRUE(Search(false, "a").empty());
}

}  // namespace
