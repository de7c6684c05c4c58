// SPDX-License-Identifier: Apache-2.0
// Queries: the enumeration's states and cursor, the match rules of every
// flag, and the in-place matcher held to the matcher by definition.
#include <cstdlib>
#include <random>

#include "line_format.hpp"
#include "recorddb/characters.hpp"
#include "recorddb/field_matcher.hpp"
#include "reference_matcher.hpp"
#include "test_support.hpp"

namespace {

// Returns up to maxLength bytes drawn from alphabet.
std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength) {
  std::string text(random() % (maxLength + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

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
  engine.AppendRecord();
  engine.SetField(2, "hs");
  engine.SelectRecord(1);
  EXPECT_EQ(engine.FindNext(), 0);  // exhausted by the hit on N: examines nothing, not even the new record
  EXPECT_EQ(engine.CurrentRecord(), 1);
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
                "\xB0\x61" "a",                             // 10 a character with trail byte 0x61, then a
                "\xB0\x41" "A",                             // 11 the character with trail byte 0x41, then A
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
      {"\xB0\x61" "A", 5, {10}},       // a trail byte never folds
      {"\xB0\x41" "a", 7, {11}},
      {"\xB0\x41", 3, {10, 11}},       // the byte fold folds it
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AllHits(1, c.text, c.flags), c.want) << testing::PrintToString(std::string(c.text)) << " flags " << c.flags;
  }
  // Field numbers of 0 or less read field 1; past the last field every value is empty.
  EXPECT_EQ(AllHits(0, "Hello", 0), std::vector<int32_t>{1});
  EXPECT_EQ(AllHits(5, "", 0).size(), 11u);
  EXPECT_EQ(AllHits(5, "", 2).size(), 0u);
}

// Places where the pattern's rarest byte lies at a value's end, or where a
// pattern would reach across the separator into the next value.
TEST_F(QueryTest, ColumnScanKeepsEachMatchInsideOneValue) {
  const struct { std::vector<std::string> values; const char* text; int32_t flags; std::vector<int32_t> want; } kCases[] = {
      {{"xa", "abbb"}, "ab", 2, {2}},
      {{"xA", "abbb"}, "AB", 3, {2}},
      {{"ab", "cd"}, "b\x01" "c", 2, {}},
      {{"ab", "cd"}, "b\x01" "c", 7, {}},
      {{"q\xB0", "\xA1q", "\xB0\xA1"}, "\xB0\xA1", 6, {3}},
      {{"a\xB0\xA1", "\xB0\xA1\xB0\xA1"}, "\xA1\xB0", 6, {}},
      // Matches far into a long value, and far from the hit before.
      {{std::string(300, 'x') + "ab", std::string(300, 'y'), "ab"}, "ab", 2, {1, 3}},
      {{std::string(300, '\xB0') + "\xB0\xA1", "\xA1", std::string(299, '\xB0') + "\xB0\xA1"}, "\xB0\xA1", 6, {1}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> lines{"v"};
    lines.insert(lines.end(), c.values.begin(), c.values.end());
    ASSERT_EQ(OpenLines(lines), 1);
    EXPECT_EQ(AllHits(1, c.text, c.flags), c.want) << testing::PrintToString(std::string(c.text)) << " flags " << c.flags;
  }
  // A match at every place of a column's blocks of sixteen bytes, up to its
  // last two bytes.
  for (size_t n = 0; n < 40; ++n) {
    ASSERT_EQ(OpenLines({"v", std::string(n, 'x') + "aB", "b" + std::string(n, 'a'), "Ab" + std::string(n, 'y')}), 1);
    EXPECT_EQ(AllHits(1, "ab", 3), (std::vector<int32_t>{1, 3})) << n;
    EXPECT_EQ(AllHits(1, "ab", 2), (std::vector<int32_t>{})) << n;
  }
}

// The enumeration rules written out over the public reads, with the
// literal matcher: what each FindNext must return and leave current.
struct ModelQuery {
  int32_t field;
  std::string pattern;
  int32_t flags;
  int32_t next = 1;
  bool finished = false;

  // Returns the expected hit; sets current when the scan moves the cursor.
  int32_t FindNext(const std::vector<std::string>& values, int32_t& current) {
    const auto last = static_cast<int32_t>(values.size());
    if (next > last) finished = true;
    if (finished) return 0;
    for (int32_t i = next; i <= last; ++i) {
      if (i == last) finished = true;
      if (testing_support::MatchesByDefinition(values[static_cast<size_t>(i - 1)], pattern, flags)) {
        next = i + 1;
        return current = i;
      }
    }
    current = last;
    return 0;
  }
};

// Random tables over a small alphabet, changed by edits and sorts between
// hits, so that scans read kept columns, rebuilt columns and the lines.
TEST_F(QueryTest, EnumerationsAgreeWithTheDefinitionAcrossEditsAndSorts) {
  const std::string alphabet = std::string("aAzZhH\r\n\x30\x81\xC1\xE1\xAD\xB0", 14);
  std::mt19937 random(5);
  auto randomText = [&](size_t maxLength) { return RandomText(random, alphabet, maxLength); };
  engine.Create(dir.File("random.vrn"), "A,B,C", "");
  for (int i = 0; i < 30; ++i) {
    engine.AppendRecord();
    for (int32_t f = 1; f <= 3; ++f) engine.SetField(f, randomText(8));
  }
  ModelQuery model{1, "a", 3};
  engine.Query(model.field, model.pattern, model.flags);
  for (int step = 0; step < 20000; ++step) {
    const auto action = random() % 40;
    engine.SelectRecord(static_cast<int32_t>(random() % static_cast<uint32_t>(engine.RecordCount() + 1)));
    if (action == 0) {
      const std::string pattern = random() % 8 == 0 ? "\x02" : randomText(3);
      model = ModelQuery{static_cast<int32_t>(random() % 5), pattern, static_cast<int32_t>(random() % 8)};
      engine.Query(model.field, model.pattern, model.flags);
    } else if (action == 1) {
      engine.SetField(static_cast<int32_t>(random() % 3 + 1), randomText(8));
    } else if (action == 2) {
      engine.AppendRecord();
      engine.SetField(1, randomText(8));
    } else if (action == 3 && engine.RecordCount() > 1) {
      engine.SelectRecord(static_cast<int32_t>(random() % static_cast<uint32_t>(engine.RecordCount()) + 1));
      engine.DeleteRecord();
    } else if (action == 4 || action == 5) {
      engine.SortText(static_cast<int32_t>(random() % 3 + 1), static_cast<int32_t>(random() % 4));
    } else {
      const std::vector<std::string> values = Records(model.field);
      int32_t current = engine.CurrentRecord();
      const int32_t want = model.FindNext(values, current);
      ASSERT_EQ(engine.FindNext(), want) << "step " << step << " " << testing::PrintToString(model.pattern) << " field "
                                         << model.field << " flags " << model.flags;
      ASSERT_EQ(engine.CurrentRecord(), current) << "step " << step;
    }
  }
}

// Random lines over a small alphabet that is rich in separators, markers,
// line breaks, GBK lead bytes and letters of both cases.
TEST(FieldMatcher, InPlaceMatchAgreesWithTheDefinition) {
  const std::string alphabet = std::string("aAzZ\r\n\x02\x30\x81\xC1\xE1\xAD", 12);
  std::mt19937 random(11);
  auto randomText = [&](size_t maxLength) { return RandomText(random, alphabet, maxLength); };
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
