// SPDX-License-Identifier: Apache-2.0
// The record table's storage: lines survive replacement, compaction and
// reordering; field reads follow every change; lines with NUL are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_format.hpp"
#include "recorddb/record_table.hpp"

namespace {

using recorddb::RecordTable;

std::vector<std::string> AllLines(const RecordTable& table) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < table.Size(); ++i) lines.emplace_back(table.Line(i));
  return lines;
}

TEST(RecordTable, ManyReplacementsKeepEveryLineThroughCompaction) {
  RecordTable table;
  std::vector<std::string> want;
  for (int i = 0; i < 100; ++i) {
    want.push_back("line " + std::to_string(i) + "\x01" + std::string(static_cast<size_t>(i), 'x'));
    ASSERT_TRUE(table.Append(want.back()));
  }
  // Far more bytes are replaced than the table holds, so the buffer is compacted on the way.
  for (int round = 0; round < 300; ++round) {
    const size_t i = static_cast<size_t>(round * 37 % 100);
    want[i] = std::to_string(round) + "\x01" + std::string(static_cast<size_t>(round % 90) * 10, 'y');
    ASSERT_TRUE(table.Replace(i, want[i]));
    ASSERT_EQ(table.Field(i, 2), std::string_view(want[i]).substr(want[i].find('\x01') + 1));
  }
  EXPECT_EQ(AllLines(table), want);
}

TEST(RecordTable, ALineCopiedFromTheTableItselfStaysWhole) {
  RecordTable table;
  ASSERT_TRUE(table.Append("header"));
  // The new line is read from the table that the same call makes grow, so the table must cope with
  // a source in its own storage.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(table.Append(table.Line(table.Size() - 1)));
  ASSERT_TRUE(table.Replace(1, table.Line(50)));
  // With no separator in the header, field 1 is the whole line. One header, 50 copies and this
  // insert make the 52 lines expected below.
  ASSERT_TRUE(table.Insert(1, table.Field(0, 1)));
  EXPECT_EQ(AllLines(table), std::vector<std::string>(52, "header"));
}

TEST(RecordTable, FieldReadsFollowEveryChange) {
  RecordTable table;
  for (const char* line : {"h1\x01h2", "a\x01" "b\x01" "c", "d"}) ASSERT_TRUE(table.Append(line));
  EXPECT_EQ(table.Field(1, 3), "c");
  // Field 0 reads field 1, and a field past the line's last one is empty.
  EXPECT_EQ(table.Field(1, 0), "a");
  EXPECT_EQ(table.Field(1, 4), "");
  ASSERT_TRUE(table.Replace(1, "x\x01y"));
  EXPECT_EQ(table.Field(1, 2), "y");
  EXPECT_EQ(table.Field(1, 3), "");
  // The list names old lines by their new order and leaves out the header, so "d" becomes record 1
  // and "x", "y" record 2.
  table.Reorder({2, 1});
  EXPECT_EQ(table.Field(1, 1), "d");
  EXPECT_EQ(table.Column(2).Value(2), "y");
  ASSERT_TRUE(table.RewriteEach([](std::string_view line, std::string& out) { out.append(line).append("\x01z"); }));
  EXPECT_EQ(table.Column(2).Value(1), "z");
  EXPECT_EQ(table.Field(2, 3), "z");
  table.Erase(1);
  EXPECT_EQ(table.Column(1).Value(1), "x");
  EXPECT_EQ(AllLines(table), (std::vector<std::string>{"h1\x01h2\x01z", "x\x01y\x01z"}));
}

TEST(RecordTable, FieldReadsFromKeptColumnsGiveTheLinesFields) {
  RecordTable table;
  for (const char* line : {"h1\x01h2\x01h3", "a\x01\x01" "c", "d", "", "e\x01" "f\x02g\x01h\x01i"}) ASSERT_TRUE(table.Append(line));
  // Fields 1, 2 and 4 get columns while 0, 3 and 5 are never requested here, so the loop below
  // covers both kinds.
  for (int32_t field : {1, 2, 4}) table.Column(field);
  ASSERT_NE(table.KeptColumn(2), nullptr);
  for (size_t i = 0; i < table.Size(); ++i) {
    for (int32_t field = 0; field <= 5; ++field) {
      EXPECT_EQ(table.Field(i, field), table.LineField(i, field)) << i << " " << field;
      EXPECT_EQ(table.DecodedField(i, field), recorddb::DecodeValue(table.LineField(i, field))) << i << " " << field;
    }
  }
  EXPECT_EQ(table.Field(4, 2), "f\x02g");
  ASSERT_TRUE(table.Replace(4, "x\x01y"));
  EXPECT_EQ(table.Field(4, 2), "y");
  // The new line has two fields, so the "i" that column 4 held before must be gone.
  EXPECT_EQ(table.Field(4, 4), "");
}

TEST(RecordTable, LinesHoldingNulAreRefused) {
  RecordTable table;
  const std::string withNul("a\0b", 3);
  EXPECT_FALSE(table.Append(withNul));
  ASSERT_TRUE(table.Append("h"));
  EXPECT_FALSE(table.Insert(0, withNul));
  EXPECT_FALSE(table.Replace(0, withNul));
  // One refused line must leave the whole table as it was, as the single "h" below shows.
  EXPECT_FALSE(table.RewriteEach([&](std::string_view, std::string& out) { out = withNul; }));
  EXPECT_EQ(AllLines(table), std::vector<std::string>{"h"});
}

}  // namespace
