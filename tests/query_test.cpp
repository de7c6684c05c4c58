// Queries: the enumeration's states and cursor, the match rules of every
// flag, and the in-place matcher held to the matcher by definition.
#include <cstdlib>
#include <random>

#include "recorddb/field_matcher.hpp"
#include "recorddb/line_format.hpp"
#include "reference_matcher.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;

class QueryTest : public EngineTest {
 protected:
  std::vector<int32_t> AllHits(int32_t field, const std::string& text, int32_t flags) {
    engine.Query(field, text, flags);
    std::vector<int32_t> hits;
    for (int32_t r; (r = engine.FindNext()) != 0;) {
      EXPECT_EQ(engine.CurrentRecord(), r);
      hits.push_back(r);
    }
    return hits;
  }
};

TEST_F(QueryTest, EnumerationVisitsHitsInOrderThenStaysExhausted) {
  ASSERT_EQ(OpenLines({"w\x01" "i", "a\x01" "hstz", "b\x01" "x", "c\x01" "HSTZ"}), 1);
  engine.SelectRecord(2);
  engine.Query(2, "hs", 3);
  EXPECT_EQ(engine.CurrentRecord(), 2);  // a query moves nothing
  EXPECT_EQ(engine.FindNext(), 1);
  EXPECT_EQ(engine.FindNext(), 3);  // a hit on record N is still returned
  engine.SelectRecord(1);
  EXPECT_EQ(engine.FindNext(), 0);  // exhausted: examines nothing
  EXPECT_EQ(engine.CurrentRecord(), 1);
  engine.AppendRecord();
  engine.SetField(2, "hs");
  EXPECT_EQ(engine.FindNext(), 0);  // once exhausted, later records are not visited
  EXPECT_EQ(AllHits(2, "hs", 3), (std::vector<int32_t>{1, 3, 4}));
}

TEST_F(QueryTest, FruitlessScanLeavesTheLastRecordCurrent) {
  ASSERT_EQ(OpenLines({"w", "a", "b", "c"}), 1);
  engine.SelectRecord(1);
  engine.Query(1, "", 3);  // the empty search box matches nothing
  EXPECT_EQ(engine.FindNext(), 0);
  EXPECT_EQ(engine.CurrentRecord(), 3);
}

TEST_F(QueryTest, RecordsAppendedWhilePendingAreVisited) {
  ASSERT_EQ(OpenLines({"w", "x", "y"}), 1);
  engine.Query(1, "y", 0);
  engine.AppendRecord();
  engine.SetField(1, "y");
  EXPECT_EQ(engine.FindNext(), 2);
  EXPECT_EQ(engine.FindNext(), 3);
  EXPECT_EQ(engine.FindNext(), 0);
}

TEST_F(QueryTest, NoRecordsAndNoQuery) {
  EXPECT_EQ(engine.FindNext(), 0);  // nothing open
  ASSERT_EQ(OpenLines({"w", "a"}), 1);
  EXPECT_EQ(engine.FindNext(), 0);  // no query issued yet
  EXPECT_EQ(engine.CurrentRecord(), 1);
  ASSERT_EQ(OpenLines({"w"}, "header-only.vrn"), 1);
  engine.Query(1, "", 0);
  EXPECT_EQ(engine.FindNext(), 0);
  EXPECT_EQ(engine.CurrentRecord(), -1);
}

TEST_F(QueryTest, QueryStateOutlivesCloseAndIgnoresClosedQueries) {
  ASSERT_EQ(OpenLines({"w", "k", "x", "k"}), 1);
  engine.Query(1, "k", 0);
  EXPECT_EQ(engine.FindNext(), 1);
  engine.Close();
  engine.Query(1, "x", 0);  // ignored while closed
  EXPECT_EQ(engine.FindNext(), 0);
  ASSERT_EQ(OpenLines({"w", "k", "k", "k"}, "other.vrn"), 1);
  EXPECT_EQ(engine.FindNext(), 2);  // the old query goes on at its next record
}

TEST_F(QueryTest, MatchRulesOfEachFlag) {
  // 画蛇添足 in GBK is BB AD C9 DF CC ED D7 E3.
  ASSERT_EQ(OpenLines({
                "w",
                "Hello",                                    // 1
                "hello world",                              // 2
                "",                                         // 3
                "\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3",        // 4 画蛇添足
                "\xC1\xAD",                                 // 5
                "\xE1\xAD",                                 // 6
                "line\x02two",                              // 7
                "\xB0\xA1\xB0\xA2",                         // 8 啊阿
                "a\x81\x30\x81\x30" "b",                    // 9 a, a four-byte character, b
            }),
            1);
  const struct { const char* text; int32_t flags; std::vector<int32_t> want; } kCases[] = {
      {"hello", 0, {}},
      {"hello", 1, {1}},
      {"HELLO", 3, {1, 2}},
      {"hello", 2, {2}},
      {"", 0, {3}},
      {"", 2, {}},
      {"", 3, {}},
      {"\xC1\xAD", 1, {5, 6}},        // the byte fold joins two characters
      {"\xC1\xAD", 5, {5}},           // not when folding whole characters
      {"\xAD\xC9", 2, {4}},           // across two characters
      {"\xAD\xC9", 6, {}},
      {"\xC9\xDF", 6, {4}},
      {"\xA1\xB0", 2, {8}},
      {"\xA1\xB0", 7, {}},
      {"\x30\x81", 2, {9}},
      {"\x30\x81", 6, {}},
      {"\x81\x30\x81\x30" "B", 7, {9}},
      {"E\r\nT", 3, {7}},             // a pattern with CR LF meets a stored line break
      {"line\r\ntwo", 0, {7}},
      {"\x02", 2, {}},                // the marker itself is never part of a value
      {"e\nt", 3, {}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AllHits(1, c.text, c.flags), c.want) << testing::PrintToString(std::string(c.text)) << " flags " << c.flags;
  }
  // Field numbers of 0 or less read field 1; past the last field every value is empty.
  EXPECT_EQ(AllHits(0, "Hello", 0), std::vector<int32_t>{1});
  EXPECT_EQ(AllHits(5, "", 0).size(), 9u);
  EXPECT_EQ(AllHits(5, "", 2).size(), 0u);
}

// Random lines over a small alphabet that is rich in separators, markers,
// line breaks, GBK lead bytes and letters of both cases.
TEST(FieldMatcher, InPlaceMatchAgreesWithTheDefinition) {
  const std::string alphabet = std::string("aAzZ\r\n\x02\x30\x81\xC1\xE1\xAD", 12);
  std::mt19937 random(11);
  auto randomText = [&](size_t maxLength) {
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string stored = randomText(10);
    const std::string pattern = randomText(3);
    const int32_t flags = static_cast<int32_t>(random() % 8);
    const recorddb::FieldMatcher matcher(pattern, flags);
    const std::string value = recorddb::DecodeValue(stored);
    const bool want = testing_support::MatchesByDefinition(value, pattern, flags);
    ASSERT_EQ(matcher.Matches(value), want) << testing::PrintToString(stored) << " " << testing::PrintToString(pattern) << " " << flags;
    if (!matcher.NeedsDecodedValue()) {
      ASSERT_EQ(matcher.Matches(stored), want) << testing::PrintToString(stored) << " " << testing::PrintToString(pattern) << " " << flags;
    }
  }
}

TEST(FieldMatcher, CharacterLengths) {
  const struct { const char* text; size_t want; } kCases[] = {
      {"a", 1}, {"\xB0\xA1", 2}, {"\x81\x30\x81\x30", 4}, {"\x81\x30\x81", 2}, {"\x81", 1}, {"\xFF\xA1", 1}, {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(recorddb::CharacterLength(c.text), c.want) << c.text;
}

}  // namespace
