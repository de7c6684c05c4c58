// SPDX-License-Identifier: Apache-2.0
// User text to stored bytes and back, and the TSV and JSON forms of a table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "recorddb/recorddb.hpp"
#include "tools/tsv_json_export.hpp"

namespace {

TEST(TextConversionTest, EveryLineBreakBecomesCrLf) {
  // A CR directly followed by LF counts as one break, and any other CR or LF is a break of its
  // own. So "\n\r" gives two CRLFs, and "\r\n\n" also gives two: the pair, then the lone LF.
  const struct {
    const char* text;
    const char* want;
  } kCases[] = {
      {"a\r\nb", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"a\rb", "a\r\nb"},
      {"\n\r", "\r\n\r\n"}, {"\r\n\n", "\r\n\r\n"}, {"ab", "ab"},
  };
  for (const auto& c : kCases) EXPECT_EQ(console::NormalizeLineBreaks(c.text), c.want) << c.text;
}

TEST(TextConversionTest, StoredTextIsGb18030) {
  EXPECT_EQ(console::ToStored("出错!\n", "value"), "\xB3\xF6\xB4\xED!\r\n");  // 出错!
  EXPECT_EQ(console::ToShown("\xB3\xF6\xB4\xED", false), "出错");
  // With true the stored bytes come back unconverted.
  EXPECT_EQ(console::ToShown("\xB3\xF6\xB4\xED", true), "\xB3\xF6\xB4\xED");
  // 0xFF occurs nowhere in UTF-8, so this input cannot be decoded. The next two are valid UTF-8
  // but hold control characters; the z ends the hex escape.
  EXPECT_THROW(console::ToStored("a\xFF", "value"), console::UserError);
  EXPECT_THROW(console::ToStored("a\x01z", "value"), console::UserError);
  EXPECT_THROW(console::ToStored("a\x02z", "value"), console::UserError);
}

// The open database, written one record at a time.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The outer names are equal and the middle one is empty, so an export that keyed values by
    // name would lose a column.
    DbCreate("export.vrn", console::ToStored("名,,名", "field names"), "");
    for (const auto& record : kRecords) {
      DbAppendRecord();
      // Fields count from 1, the array from 0.
      for (int32_t field = 1; field <= 3; ++field) DbSetField(field, console::ToStored(record[field - 1], "value"));
    }
  }
  void TearDown() override { DbClose(); }

  const std::vector<std::vector<std::string>> kRecords = {{"a\tb", "c\\d", "e\r\nf"}, {"", "x", ""}};
};

TEST_F(ExportTest, TsvEscapesAndJsonKeepsFieldOrder) {
  std::ostringstream tsv;
  tools::WriteTsv(false, tsv);
  // Tab, backslash, CR and LF inside a value become two-character escapes, so a raw tab or LF only
  // separates. The second record's empty ends leave "\tx\t".
  EXPECT_EQ(tsv.str(), "名\t\t名\na\\tb\tc\\\\d\te\\r\\nf\n\tx\t\n");

  std::ostringstream json;
  tools::WriteJson(json);
  const nlohmann::json parsed = nlohmann::json::parse(json.str());
  EXPECT_EQ(parsed["fields"], nlohmann::json({"名", "", "名"}));
  EXPECT_EQ(parsed["records"], nlohmann::json(kRecords));
  // Written piece by piece, the document reads as the library would print it whole.
  EXPECT_EQ(json.str(), nlohmann::json({{"fields", {"名", "", "名"}}, {"records", kRecords}}).dump(2) + "\n");
}

TEST_F(ExportTest, ATableWithoutRecordsIsStillWholeJson) {
  // Creating under the same name replaces the two records from SetUp with an empty table.
  DbCreate("export.vrn", "a", "");
  std::ostringstream json;
  tools::WriteJson(json);
  EXPECT_EQ(json.str(), nlohmann::json({{"fields", {"a"}}, {"records", nlohmann::json::array()}}).dump(2) + "\n");
}

TEST_F(ExportTest, WritingStopsAtTheFirstFailedWrite) {
  for (const bool json : {false, true}) {
    // Each pass starts from record 0, so a position still at 0 afterwards shows that the writer
    // never moved on.
    DbSelectRecord(0);
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    json ? tools::WriteJson(out) : tools::WriteTsv(false, out);
    EXPECT_EQ(DbCurrentRecord(), 0) << "records were read after the output failed";
  }
}

}  // namespace
