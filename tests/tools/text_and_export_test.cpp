// SPDX-License-Identifier: Apache-2.0
// User text to stored bytes and back, and the TSV and JSON forms of a table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/text_conversion.hpp"
#include "tools/tsv_json_export.hpp"
#include "tools/user_error.hpp"

namespace {

TEST(TextConversionTest, EveryLineBreakBecomesCrLf) {
  const struct {
    const char* text;
    const char* want;
  } kCases[] = {
      {"a\r\nb", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"a\rb", "a\r\nb"},
      {"\n\r", "\r\n\r\n"}, {"\r\n\n", "\r\n\r\n"}, {"ab", "ab"},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::NormalizeLineBreaks(c.text), c.want) << c.text;
}

TEST(TextConversionTest, StoredTextIsGb18030) {
  EXPECT_EQ(tools::ToStored("出错!\n", "value"), "\xB3\xF6\xB4\xED!\r\n");  // 出错!
  EXPECT_EQ(tools::ToShown("\xB3\xF6\xB4\xED", false), "出错");
  EXPECT_EQ(tools::ToShown("\xB3\xF6\xB4\xED", true), "\xB3\xF6\xB4\xED");
  EXPECT_THROW(tools::ToStored("a\xFF", "value"), tools::UserError);
  EXPECT_THROW(tools::ToStored("a\x01z", "value"), tools::UserError);
  EXPECT_THROW(tools::ToStored("a\x02z", "value"), tools::UserError);
}

TEST(ExportTest, TsvEscapesAndJsonKeepsFieldOrder) {
  const tools::TableText table{{"名", "", "名"}, {{"a\tb", "c\\d", "e\r\nf"}, {"", "x", ""}}};
  std::ostringstream tsv;
  tools::WriteTsv(table, tsv);
  EXPECT_EQ(tsv.str(), "名\t\t名\na\\tb\tc\\\\d\te\\r\\nf\n\tx\t\n");

  std::ostringstream json;
  tools::WriteJson(table, json);
  const nlohmann::json parsed = nlohmann::json::parse(json.str());
  EXPECT_EQ(parsed["fields"], nlohmann::json({"名", "", "名"}));
  EXPECT_EQ(parsed["records"][0][2], "e\r\nf");
  EXPECT_EQ(parsed["records"].size(), 2u);
}

}  // namespace
