// SPDX-License-Identifier: Apache-2.0
// The record table and its cursor: reads and moves before any open, on an
// empty table, on a header row alone, and on a few records.
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;

// Drives the record table and its cursor through the engine's public calls, from the state before
// any open to the state after a close. Cursor value 0 stands for the header row and -1 for no
// current record; opening a file puts the cursor on record 1, or on -1 if there are no records.
// Reads that find no record or field give an empty string instead of failing.
TEST_F(EngineTest, BeforeAnyOpenEverythingIsNeutral) {
  EXPECT_EQ(engine.IsOpen(), 0);
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.CurrentRecord(), 0);
  EXPECT_EQ(engine.FieldCount(), 0);
  EXPECT_EQ(engine.GetField(1), "");
  EXPECT_EQ(engine.FieldName(1), "");
  engine.SelectRecord(1);
  engine.NextRecord();
  engine.PreviousRecord();
  EXPECT_EQ(engine.CurrentRecord(), 0);
  EXPECT_EQ(engine.Save(), 0);
}

TEST_F(EngineTest, CursorMovesOverThreeRecords) {
  ASSERT_EQ(OpenLines({"name\x01" "age", "ann\x01" "3", "bob\x01" "4", "cy\x01" "5"}), 1);
  EXPECT_EQ(engine.CurrentRecord(), 1);
  // Each step starts where the one before it ended, so their order matters; arg counts only for
  // select. Selecting past the last record gives -1, next stops at 3, and previous stops at 1 and
  // even moves from 0 up to 1.
  const struct { const char* step; int32_t arg; int32_t want; } kSteps[] = {
      {"select", 4, -1}, {"select", 1, 1},  {"select", -1, -1}, {"previous", 0, -1},
      {"next", 0, 0},    {"previous", 0, 1}, {"previous", 0, 1}, {"select", 3, 3},
      {"next", 0, 3},    {"previous", 0, 2}, {"select", 0, 0},   {"next", 0, 1},
  };
  for (const auto& s : kSteps) {
    if (std::string(s.step) == "select") engine.SelectRecord(s.arg);
    else if (std::string(s.step) == "next") engine.NextRecord();
    else engine.PreviousRecord();
    EXPECT_EQ(engine.CurrentRecord(), s.want) << s.step << " " << s.arg;
  }
}

TEST_F(EngineTest, FieldsAreCutAtSeparatorsAndMarkersReadAsLineBreaks) {
  // The literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\x02b" would be the single byte 0x2B.
  ASSERT_EQ(OpenLines({"a\x01" "b\x01" "c", "x\x01\x01z", "a\x02" "b\x01\x02\x02"}), 1);
  // Field numbers below 1 read the first field and those past the last read as empty. With the
  // cursor on 0, GetField gives "" although the header holds "a".
  const struct { int32_t record; int32_t field; const char* want; } kCases[] = {
      {1, 1, "x"}, {1, 2, ""}, {1, 3, "z"}, {1, 4, ""}, {1, 0, "x"}, {1, -5, "x"},
      {2, 1, "a\r\nb"}, {2, 2, "\r\n\r\n"}, {0, 1, ""},
  };
  for (const auto& c : kCases) {
    engine.SelectRecord(c.record);
    EXPECT_EQ(engine.GetField(c.field), c.want) << c.record << "/" << c.field;
  }
  engine.SelectRecord(7);
  EXPECT_EQ(engine.GetField(1), "");
  // The count comes from the header row, so it holds even with no current record.
  EXPECT_EQ(engine.FieldCount(), 3);
}

TEST_F(EngineTest, FieldNameLeavesTheCursorExactlySo) {
  ASSERT_EQ(OpenLines({"A\x01" "B", "1", "2"}), 1);
  for (int32_t start : {2, -1, 0}) {
    engine.SelectRecord(start);
    EXPECT_EQ(engine.FieldName(2), "B");
    EXPECT_EQ(engine.FieldName(0), "A");
    EXPECT_EQ(engine.FieldName(3), "");
    EXPECT_EQ(engine.CurrentRecord(), start == -1 ? -1 : start);
  }
}

TEST_F(EngineTest, HeaderRowAloneLeavesNoCurrentRecord) {
  ASSERT_EQ(OpenLines({"only"}), 1);
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.FieldCount(), 1);
  EXPECT_EQ(engine.CurrentRecord(), -1);
  engine.NextRecord();
  EXPECT_EQ(engine.CurrentRecord(), 0);
  // With no record 1 to land on, previous goes from 0 to -1, where a filled table gives 1.
  engine.PreviousRecord();
  EXPECT_EQ(engine.CurrentRecord(), -1);
}

TEST_F(EngineTest, EmptyHeaderRowCountsOneField) {
  ASSERT_EQ(OpenLines({"", "x"}), 1);
  EXPECT_EQ(engine.FieldCount(), 1);
  EXPECT_EQ(engine.FieldName(1), "");
}

TEST_F(EngineTest, CloseEmptiesTheTableAndClearsTheFlag) {
  ASSERT_EQ(OpenLines({"a", "1"}), 1);
  engine.Close();
  EXPECT_EQ(engine.IsOpen(), 0);
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.GetField(1), "");
  EXPECT_EQ(engine.Save(), 0);
}

}  // namespace
