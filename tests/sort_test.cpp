// SPDX-License-Identifier: Apache-2.0
// Sorting: the orders of text and number keys, the header row untouched,
// and the cursor keeping its record number.
#include <set>

#include "test_support.hpp"

namespace {

using testing_support::EngineTest;

// Sorts small tables by text and by number, then checks the order of the keys, the cursor and the
// treatment of ties. OpenValues writes and opens a fresh file with the values in field 1 and their
// original positions in field 2, so field 2 shows afterwards where each record came from. A sort
// rearranges the open table itself, so a case that needs the unsorted order must call OpenValues
// again first.
class SortTest : public EngineTest {
 protected:
  void OpenValues(const std::vector<std::string>& values) {
    std::vector<std::string> lines{"key\x01" "tag"};
    for (size_t i = 0; i < values.size(); ++i) lines.push_back(values[i] + "\x01" + std::to_string(i + 1));
    ASSERT_EQ(OpenLines(lines), 1);
  }
};

TEST_F(SortTest, TextOrders) {
  // The values probe byte order: '_' (0x5F) lies between the upper and lower case letters, and
  // 0xB0 must compare as an unsigned byte to come last. Under flag 2 "_x" comes before "Apple", so
  // case is folded to lower; folded to upper, 'A' (0x41) would come first.
  const std::vector<std::string> values = {"banana", "Apple", "_x", "apple2", "", "Cherry", "\xB0\xA1", "a\x02" "b"};
  const struct { int32_t flags; std::vector<std::string> want; } kCases[] = {
      {0, {"", "Apple", "Cherry", "_x", "a\r\nb", "apple2", "banana", "\xB0\xA1"}},
      {1, {"\xB0\xA1", "banana", "apple2", "a\r\nb", "_x", "Cherry", "Apple", ""}},
      {2, {"", "_x", "a\r\nb", "Apple", "apple2", "banana", "Cherry", "\xB0\xA1"}},
      {3, {"\xB0\xA1", "Cherry", "banana", "apple2", "Apple", "a\r\nb", "_x", ""}},
  };
  for (const auto& c : kCases) {
    OpenValues(values);
    engine.SortText(1, c.flags);
    EXPECT_EQ(Records(1), c.want) << "flags " << c.flags;
    engine.SelectRecord(0);
    EXPECT_EQ(engine.FieldName(1), "key");
  }
}

TEST_F(SortTest, WholeRecordsMoveAndTheCursorKeepsItsNumber) {
  OpenValues({"c", "a", "b"});
  engine.SelectRecord(2);
  engine.SortText(1, 0);
  EXPECT_EQ(engine.CurrentRecord(), 2);
  EXPECT_EQ(engine.GetField(1), "b");
  // c, a, b had positions 1, 2, 3, so the sorted a, b, c show 2, 3, 1. Number 2 held a before the
  // sort and holds b now.
  EXPECT_EQ(Records(2), (std::vector<std::string>{"2", "3", "1"}));
  for (int32_t start : {0, -1}) {
    engine.SelectRecord(start);
    engine.SortText(1, 1);
    EXPECT_EQ(engine.CurrentRecord(), start);
  }
}

TEST_F(SortTest, EqualKeysUnderIgnoreCaseStayTogether) {
  OpenValues({"b", "ABC", "a", "abc"});
  engine.SortText(1, 2);
  const auto keys = Records(1);
  EXPECT_EQ(keys[0], "a");
  EXPECT_EQ(keys[3], "b");
  EXPECT_EQ(std::set<std::string>(keys.begin() + 1, keys.begin() + 3), (std::set<std::string>{"ABC", "abc"}));
}

// Enough equal keys that an unstable sort would mix them up.
TEST_F(SortTest, EqualKeysKeepTheirOrder) {
  std::vector<std::string> values;
  // The index runs 0, 3, 2, 1, so the keys repeat b, B, a, A, fifty times each.
  for (int i = 0; i < 200; ++i) values.push_back(std::string(1, "bAaB"[(i * 7) % 4]));
  const struct { int32_t flags; bool number; } kCases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {1, true}};
  for (const auto& c : kCases) {
    OpenValues(values);
    if (c.number) engine.SortNumber(1, c.flags, kDbInteger);
    else engine.SortText(1, c.flags);
    const std::vector<std::string> keys = Records(1);
    const std::vector<std::string> tags = Records(2);
    for (size_t i = 1; i < keys.size(); ++i) {
      // No key has a digit, so in a number sort all 200 tie. Tags must rise among equals in
      // descending order too, which rules out sorting upwards and reversing the result.
      const bool equal = c.number || ((c.flags & kDbIgnoreCase) ? (keys[i - 1][0] | 0x20) == (keys[i][0] | 0x20) : keys[i - 1] == keys[i]);
      if (equal) {
        ASSERT_LT(std::stoi(tags[i - 1]), std::stoi(tags[i])) << "flags " << c.flags << " at " << i;
      }
    }
    // Sorting again changes nothing.
    if (c.number) engine.SortNumber(1, c.flags, kDbInteger);
    else engine.SortText(1, c.flags);
    EXPECT_EQ(Records(2), tags);
  }
}

TEST_F(SortTest, NumberOrders) {
  // "$10" is read as hexadecimal 16, hence its place between 15 and 17, and "none" sorts where 0
  // would. Kinds 0 and 3 leave the records as they were.
  const struct { std::vector<std::string> values; int32_t flags; int32_t kind; std::vector<std::string> want; } kCases[] = {
      {{"10", "9", "-3"}, 0, 1, {"-3", "9", "10"}},
      {{"10", "9", "-3"}, 2, 1, {"-3", "9", "10"}},
      {{"10", "9", "-3"}, 1, 1, {"10", "9", "-3"}},
      {{"$10", "17", "15"}, 0, 1, {"15", "$10", "17"}},
      {{"5", "none", "-1"}, 0, 1, {"-1", "none", "5"}},
      {{"10", "2.5", "-0.5e1"}, 0, 2, {"-0.5e1", "2.5", "10"}},
      {{"10", "9", "-3"}, 0, 0, {"10", "9", "-3"}},
      {{"10", "9", "-3"}, 0, 3, {"10", "9", "-3"}},
  };
  for (const auto& c : kCases) {
    OpenValues(c.values);
    engine.SortNumber(1, c.flags, c.kind);
    EXPECT_EQ(Records(1), c.want) << "flags " << c.flags << " kind " << c.kind;
  }
  OpenValues({"1e1", "2.5", "10"});
  engine.SortNumber(1, 0, 2);
  const auto keys = Records(1);
  EXPECT_EQ(keys[0], "2.5");
  // 1e1 and 10 are the same number, so only the set is compared.
  EXPECT_EQ(std::set<std::string>(keys.begin() + 1, keys.end()), (std::set<std::string>{"1e1", "10"}));
}

TEST_F(SortTest, FewerThanTwoRecordsReadNothing) {
  OpenValues({"only"});
  engine.SelectRecord(0);
  engine.SortText(1, 0);
  engine.SortNumber(1, 0, 1);
  EXPECT_EQ(engine.CurrentRecord(), 0);
  EXPECT_EQ(Records(1), std::vector<std::string>{"only"});
}

}  // namespace
