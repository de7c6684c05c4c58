// SPDX-License-Identifier: Apache-2.0
// Reading the idiom data set: good rows become entries, malformed rows are
// skipped with their line number and reason, in both formats.
#include <gtest/gtest.h>

#include <string>

#include "codec/gb18030.hpp"
#include "tools/idiom_rows.hpp"

namespace {

using tools::IdiomSourceFormat;

// Feeds short texts to ParseIdiomRows and checks what comes back: the rows counted, the entries
// kept, the rows skipped, and the line at which reading stopped, if it did. A skipped row still
// counts as read, while a blank line does not, though it advances the line numbers. Entries hold
// GB18030, so Utf8 converts a field back before it is compared with a UTF-8 literal, and pure
// ASCII fields are compared as they are.
std::string Utf8(const std::string& gb) { return *codec::Gb18030ToUtf8(gb); }

// Converts a whole entry so that one comparison covers its order and its derived parts: the five
// text columns, then the toneless pinyin and the initials computed from the pinyin, then a field
// that stays empty in the entries compared here.
std::vector<std::string> Utf8Fields(const tools::IdiomEntry& entry) {
  std::vector<std::string> fields;
  for (const std::string& field : entry.fields) fields.push_back(Utf8(field));
  return fields;
}

TEST(IdiomRowsTest, ReadsTheUpstreamCsvWithoutHeaderOrFinalNewline) {
  // Double spaces, a leading space and the ideographic space U+3000 in the pinyin must all come
  // out as single spaces or none. The leading number is not kept in the entry.
  const std::string csv =
      "12,\"哀莫大于心死\",\"āi  mò  dà  yú  xīn  sǐ\",\"指最可悲哀的事。\",\"《庄子》\",\"人说：“～。”\",\"amds\"\n"
      "14,\"哀思如潮\",\" āi  sī  rú\u3000cháo\",\"哀伤的思绪。\",,,\"asrc\"";
  const tools::IdiomRows rows = tools::ParseIdiomRows(csv, IdiomSourceFormat::kCsv);
  EXPECT_EQ(rows.read, 2u);
  EXPECT_TRUE(rows.skipped.empty());
  ASSERT_EQ(rows.entries.size(), 2u);
  EXPECT_EQ(Utf8Fields(rows.entries[0]),
            (std::vector<std::string>{"哀莫大于心死", "āi mò dà yú xīn sǐ", "指最可悲哀的事。", "《庄子》",
                                      "人说：“～。”", "ai mo da yu xin si", "amdyxs", ""}));
  // The file's own initials are kept apart from the computed ones: here "amds" was given, while
  // the six syllables yield "amdyxs".
  EXPECT_EQ(rows.entries[0].givenInitials, "amds");
  EXPECT_EQ(Utf8Fields(rows.entries[1]),
            (std::vector<std::string>{"哀思如潮", "āi sī rú cháo", "哀伤的思绪。", "", "", "ai si ru chao", "asrc", ""}));
}

TEST(IdiomRowsTest, CsvQuotesAndTsvLineEndsAreUnderstood) {
  // Inside a quoted cell a comma is text and a doubled quote stands for one, so the second cell
  // reads a,"b".
  const tools::IdiomRows csv =
      tools::ParseIdiomRows("1,\"a,\"\"b\"\"\",\"pīn\",,,,\"p\"\r\n", IdiomSourceFormat::kCsv);
  ASSERT_EQ(csv.entries.size(), 1u);
  EXPECT_EQ(csv.entries[0].fields[0], "a,\"b\"");

  // The row ends in CR LF and an empty line follows, which must not be counted as a second row.
  const tools::IdiomRows tsv =
      tools::ParseIdiomRows("守株待兔\tshǒu zhū dài tù\t等待。\t\t\tszdt\r\n\n", IdiomSourceFormat::kTsv);
  EXPECT_EQ(tsv.read, 1u);
  ASSERT_EQ(tsv.entries.size(), 1u);
  EXPECT_EQ(Utf8(tsv.entries[0].fields[6]), "szdt");
  EXPECT_EQ(Utf8(tsv.entries[0].fields[2]), "等待。");
}

TEST(IdiomRowsTest, MalformedRowsAreSkippedWithLineAndReason) {
  const std::string tsv =
      "好\thǎo\t甲\t\t\th\n"                  // 1 good
      "少\tshǎo\t乙\t\th\n"                    // 2 five columns
      "多\tduō\t丙\t\t\td\textra\n"            // 3 seven columns
      "\n"                                     // 4 blank: no row
      "坏\thu\xE0i\t丁\t\t\th\n"               // 5 invalid UTF-8 in the pinyin
      "\tkōng\t戊\t\t\tk\n"                    // 6 no idiom
      "控\tkòng\t己\x01\t\t\tk\n"              // 7 a control character
      "\xEE\x80\x80\tsī\t私用字\t\t\ts";       // 8 good: a private-use character
  const tools::IdiomRows rows = tools::ParseIdiomRows(tsv, IdiomSourceFormat::kTsv);
  EXPECT_EQ(rows.read, 7u);
  ASSERT_EQ(rows.entries.size(), 2u);
  // U+E000 must survive the way to GB18030 and back.
  EXPECT_EQ(Utf8(rows.entries[1].fields[0]), "\xEE\x80\x80");
  const struct {
    unsigned line;
    const char* reason;
  } kWant[] = {
      {2, "it has fewer than 6 columns"},
      {3, "it has more than 6 columns"},
      {5, "column 2 is not valid UTF-8"},
      {6, "the idiom is empty"},
      {7, "column 3 holds a control character"},
  };
  ASSERT_EQ(rows.skipped.size(), std::size(kWant));
  for (size_t i = 0; i < std::size(kWant); ++i) {
    EXPECT_EQ(rows.skipped[i].line, kWant[i].line);
    EXPECT_EQ(rows.skipped[i].reason, kWant[i].reason);
  }
}

// A pinyin of 30,000 letters once made the syllable splitter build tables
// of its length squared: minutes, then std::bad_alloc. Such cells are no
// idiom's; the row is named and the rows after it are read.
TEST(IdiomRowsTest, CellsLongerThanAnyIdiomsAreSkippedAndTheReadingGoesOn) {
  // 5000 times the six letters of "zhuang" gives the 30000 bytes named in the reason. The idiom in
  // the third row has 129 bytes, just one over its limit of 128.
  std::string ranTogether;
  for (int i = 0; i < 5000; ++i) ranTogether += "zhuang";
  const std::string tsv = "好\thǎo\t甲\t\t\th\n"
                          "四个汉字\t" + ranTogether + "\t长\t\t\tx\n" +
                          std::string(129, 'a') + "\ta\t长\t\t\tx\n"
                          "多\tduō\t丙\t\t\td\n";
  const tools::IdiomRows rows = tools::ParseIdiomRows(tsv, IdiomSourceFormat::kTsv);
  EXPECT_EQ(rows.read, 4u);
  EXPECT_EQ(rows.entries.size(), 2u);
  ASSERT_EQ(rows.skipped.size(), 2u);
  EXPECT_EQ(rows.skipped[0].line, 2u);
  EXPECT_EQ(rows.skipped[0].reason, "the pinyin (column 2) has 30000 bytes, more than an idiom's 384");
  EXPECT_EQ(rows.skipped[1].line, 3u);
  EXPECT_EQ(rows.skipped[1].reason, "the idiom (column 1) has 129 bytes, more than an idiom's 128");
}

TEST(IdiomRowsTest, MalformedCsvRowsAreSkipped) {
  // Row 2 has six columns. Row 3 lacks the quote that closes its pinyin, so the cell runs on to
  // the next quote, which text follows instead of a comma. Row 4 must still be read, so the damage
  // ends with its line.
  const std::string csv =
      "1,\"甲\",\"jiǎ\",\"说明\",,,\"j\"\n"
      "2,\"乙\",\"yǐ\",\"说明\",,\"y\"\n"
      "3,\"丙\",\"bǐng,\"说明\",,,\"b\"\n"
      "4,\"丁\",\"dīng\",\"说明\",,,\"d\"\n";
  const tools::IdiomRows rows = tools::ParseIdiomRows(csv, IdiomSourceFormat::kCsv);
  EXPECT_EQ(rows.read, 4u);
  EXPECT_EQ(rows.entries.size(), 2u);
  ASSERT_EQ(rows.skipped.size(), 2u);
  EXPECT_EQ(rows.skipped[0].line, 2u);
  EXPECT_EQ(rows.skipped[0].reason, "it has fewer than 7 columns");
  EXPECT_EQ(rows.skipped[1].line, 3u);
}

TEST(IdiomRowsTest, ALineTooLongToReadStopsTheReading) {
  // 17u << 20 is 17,825,792 bytes. Unlike a skipped row, such a line ends the reading: the good
  // row after it yields no entry, and the line is reported in tooLongLine.
  const std::string text = "好\thǎo\t甲\t\t\th\n" + std::string(17u << 20, 'x') + "\n好\thǎo\t甲\t\t\th\n";
  const tools::IdiomRows rows = tools::ParseIdiomRows(text, IdiomSourceFormat::kTsv);
  EXPECT_EQ(rows.tooLongLine, 2u);
  EXPECT_EQ(rows.entries.size(), 1u);
  EXPECT_EQ(tools::ParseIdiomRows("", IdiomSourceFormat::kCsv).read, 0u);
}

TEST(IdiomRowsTest, FormatIsFoundFromTheContent) {
  const std::string tsvRow = "守株待兔\tshǒu zhū dài tù\t比喻死守经验，不知变通。\t\t\tszdt\n";
  const std::string csvRow = "7,\"守株待兔\",\"shǒu zhū dài tù\",\"比喻死守经验, 不知变通.\",\"\",\"\",\"szdt\"\n";
  std::string manyBadThenCsv;
  for (int i = 0; i < 25; ++i) manyBadThenCsv += "# not a row\n";
  const struct {
    std::string text;
    IdiomSourceFormat want;
  } kCases[] = {
      {tsvRow + tsvRow, IdiomSourceFormat::kTsv},
      {csvRow + csvRow, IdiomSourceFormat::kCsv},
      {"# notes\n" + tsvRow, IdiomSourceFormat::kTsv},
      {"# notes\n" + csvRow + "bad,row\n" + csvRow, IdiomSourceFormat::kCsv},
      {manyBadThenCsv + csvRow, IdiomSourceFormat::kTsv},  // only the first 20 lines count
      {"", IdiomSourceFormat::kTsv},
      {"# A README\nwith, commas\tand tabs\n", IdiomSourceFormat::kTsv},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(tools::DetectIdiomFormat(c.text), c.want) << c.text;
    // The result must carry the format it was parsed with, even when the text holds no good row.
    const tools::IdiomRows rows = tools::ParseIdiomRows(c.text, c.want);
    EXPECT_EQ(rows.format, c.want);
  }
}

}  // namespace
