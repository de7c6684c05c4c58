// SPDX-License-Identifier: Apache-2.0
// Queries over the full idiom data set: the engine must list the same
// records as the matcher by definition applied to the rows as they were
// stored, for every flag combination, and every field read at a hit must
// give the row's value, whether read from a query's column or from the line.
#include <array>
#include <cstdlib>
#include <fstream>

#include "codec/gb18030.hpp"
#include "reference_matcher.hpp"
#include "runtime/bytes.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;

class FullDataTest : public EngineTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("CHENGYU_DATA");
    if (!folder) GTEST_SKIP() << "CHENGYU_DATA is not set: the full idiom data set is not tested";
    std::ifstream in(std::string(folder) + "/idioms.tsv");
    if (!in) GTEST_SKIP() << "no idioms.tsv in " << folder;
    engine.Create(dir.File("full.vrn"), "word,pinyin,explanation,source,example,initials", "");
    for (std::string line; std::getline(in, line);) {
      const auto gb = codec::Utf8ToGb18030(line);
      ASSERT_TRUE(gb.has_value()) << line;
      std::array<std::string, 6>& row = rows.emplace_back();
      engine.AppendRecord();
      for (int32_t f = 1; f <= 6; ++f) {
        row[f - 1] = runtime::FieldView(*gb, f, '\t');
        engine.SetField(f, row[f - 1]);
      }
    }
    ASSERT_EQ(engine.RecordCount(), 12976);
  }

  std::vector<std::array<std::string, 6>> rows;  // record r is rows[r - 1]
};

TEST_F(FullDataTest, QueriesAndFieldReadsAgreeWithTheRows) {
  const char* kPatterns[] = {"hstz", "A", "s", "\xCB\xC3", "\xC9\xDF", "\xE4\xFA", "\xA1\xA3", "x\r\ny", "zz"};
  for (const char* pattern : kPatterns) {
    for (int32_t field : {1, 3, 6}) {
      for (int32_t flags = 0; flags < 8; ++flags) {
        std::vector<int32_t> want;
        for (int32_t r = 1; r <= static_cast<int32_t>(rows.size()); ++r) {
          if (testing_support::MatchesByDefinition(rows[r - 1][field - 1], pattern, flags)) want.push_back(r);
        }
        engine.Query(field, pattern, flags);
        std::vector<int32_t> got;
        for (int32_t r; (r = engine.FindNext()) != 0;) {
          got.push_back(r);
          for (int32_t f : {field, 1, 6}) {
            ASSERT_EQ(engine.GetField(f), rows[r - 1][f - 1]) << "record " << r << " field " << f << " after a query of field " << field;
          }
        }
        ASSERT_EQ(got, want) << pattern << " field " << field << " flags " << flags;
      }
    }
  }
}

}  // namespace
