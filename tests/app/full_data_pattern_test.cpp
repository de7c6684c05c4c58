// SPDX-License-Identifier: Apache-2.0
// Patterns and structures on the full idiom data set, read from
// $CHENGYU_DATA and imported as recorddb import-idioms does: the engine's
// candidates lose no idiom that reading every record finds, the structures
// count what the data hold, and no idiom is longer than a pattern may be.
#include <gtest/gtest.h>

#include <set>

#include "app/idiom_pattern.hpp"
#include "dictionary_data.hpp"
#include "full_data_fixture.hpp"
#include "pattern_search.hpp"

namespace {

using dictionary::IdiomPattern;
using dictionary_testing::Gbk;

class FullDataPatternTest : public dictionary_testing::FullDataTest {
 protected:
  static void SetUpTestSuite() { ImportFullData("chinese-idioms-12976.txt"); }

  // Every record whose idiom matches, read one by one, shortest first.
  static std::vector<int32_t> ReadEveryRecord(const std::string& gbk) {
    const IdiomPattern pattern(gbk);
    std::vector<std::pair<size_t, int32_t>> found;
    for (int32_t record = 1; record <= DbRecordCount(); ++record) {
      DbSelectRecord(record);
      const std::string idiom = DbGetField(idiom_fields::kIdiom);
      if (pattern.Matches(idiom)) found.emplace_back(dictionary::CountCharacters(idiom), record);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> records;
    for (const auto& [length, record] : found) records.push_back(record);
    return records;
  }

};


TEST_F(FullDataPatternTest, CandidatesLoseNoIdiomThatReadingEveryRecordFinds) {
  for (const char* pattern : {"?心?意", "一*", "*足", "*之*", "A来B去", "不A不B", "*，*", "*天下*", "A*A", "?不??",
                              "一?一?", "*，?不*", "百*百?", "自A自B"}) {
    SCOPED_TRACE(pattern);
    const std::vector<int32_t> records = dictionary::PatternRecords(Gbk(pattern));
    EXPECT_EQ(records, ReadEveryRecord(Gbk(pattern)));
    EXPECT_FALSE(records.empty());
  }
}

// The number of different idioms among records (难兄难弟 is there twice).
size_t DifferentIdioms(const std::vector<int32_t>& records) {
  std::set<std::string> idioms;
  for (const int32_t record : records) {
    DbSelectRecord(record);
    idioms.insert(DbGetField(idiom_fields::kIdiom));
  }
  return idioms.size();
}

TEST_F(FullDataPatternTest, StructuresCountWhatTheDataHold) {
  EXPECT_EQ(DifferentIdioms(dictionary::StructureRecords("AABB")), 54u);
  EXPECT_EQ(DifferentIdioms(dictionary::StructureRecords("ABAC")), 377u);
  EXPECT_EQ(DifferentIdioms(dictionary::StructureRecords("ABCC")), 74u);
  EXPECT_EQ(DifferentIdioms(dictionary::PatternRecords(Gbk("不A不B"))), 46u);
}

TEST_F(FullDataPatternTest, NoIdiomIsLongerThanAPatternMayBe) {
  size_t longest = 0;
  for (int32_t record = 1; record <= DbRecordCount(); ++record) {
    DbSelectRecord(record);
    longest = std::max(longest, dictionary::CountCharacters(DbGetField(idiom_fields::kIdiom)));
  }
  EXPECT_LE(longest, dictionary::kLongestIdiomCharacters);
  EXPECT_FALSE(dictionary::PatternRecords(std::string(longest, '?')).empty());
}

}  // namespace
