// SPDX-License-Identifier: Apache-2.0
// Queries over the full idiom data set: the in-place matcher must list the
// same records as the matcher by definition, for every flag combination.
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
      engine.AppendRecord();
      for (int32_t f = 1; f <= 6; ++f) engine.SetField(f, runtime::FieldView(*gb, f, '\t'));
    }
    ASSERT_EQ(engine.RecordCount(), 12976);
  }
};

TEST_F(FullDataTest, InPlaceMatchListsWhatTheDefinitionLists) {
  const char* kPatterns[] = {"hstz", "A", "s", "\xCB\xC3", "\xC9\xDF", "\xE4\xFA", "\xA1\xA3", "x\r\ny", "zz"};
  for (const char* pattern : kPatterns) {
    for (int32_t field : {1, 3, 6}) {
      for (int32_t flags = 0; flags < 8; ++flags) {
        engine.Query(field, pattern, flags);
        std::vector<int32_t> got;
        for (int32_t r; (r = engine.FindNext()) != 0;) got.push_back(r);
        std::vector<int32_t> want;
        for (int32_t i = 1; i <= engine.RecordCount(); ++i) {
          engine.SelectRecord(i);
          if (testing_support::MatchesByDefinition(engine.GetField(field), pattern, flags)) want.push_back(i);
        }
        ASSERT_EQ(got, want) << pattern << " field " << field << " flags " << flags;
      }
    }
  }
}

}  // namespace
