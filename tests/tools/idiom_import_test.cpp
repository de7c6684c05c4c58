// SPDX-License-Identifier: Apache-2.0
// Building the dictionary's database from entries: eight named fields,
// records ordered by the pinyin without tone marks and numbered in that order.
#include <gtest/gtest.h>

#include "codec/gb18030.hpp"
#include "recorddb/recorddb.hpp"
#include "temp_files.hpp"
#include "tools/idiom_import.hpp"

namespace {

// Parses three tab-separated rows given out of order, builds a database from them through the free
// Db functions, saves, closes and reopens it, then checks each record as read back. The stored
// texts are GB18030, so Utf8 turns them back before they meet the UTF-8 literals; it dereferences
// the conversion's result, so it needs valid input.
std::string Utf8(const std::string& gb) { return *codec::Gb18030ToUtf8(gb); }

TEST(IdiomImportTest, RecordsAreOrderedByTonelessPinyinAndNumbered) {
  const tools::IdiomRows rows = tools::ParseIdiomRows(
      "守株待兔\tshǒu zhū dài tù\t比喻死守经验。\t《韩非子》\t\tszdt\n"
      "爱屋及乌\tài wū jí wū\t爱一个人也爱他屋上的乌鸦。\t\t\tawjw\n"
      "画蛇添足\thuà shé tiān zú\t比喻多此一举。\t《战国策》\t他这是～。\thstz\n",
      tools::IdiomSourceFormat::kTsv);
  testing_support::TempDir dir;
  const std::string file = dir.File("data.vrn");
  tools::BuildIdiomDatabase(rows.entries, file);
  // DbSave acts on the database just built, which is still the current one; closing it before
  // DbOpen makes the checks below read the file.
  ASSERT_EQ(DbSave(), 1);
  DbClose();

  ASSERT_EQ(DbOpen(file, ""), 1);
  ASSERT_EQ(DbFieldCount(), 9);
  for (int32_t field = 1; field <= 9; ++field) {
    EXPECT_EQ(Utf8(DbFieldName(field)), idiom_fields::kNames[static_cast<size_t>(field) - 1]);
  }
  const struct {
    const char* number;
    const char* idiom;
    const char* toneless;
    const char* initials;
  } kWant[] = {
      {"1", "爱屋及乌", "ai wu ji wu", "awjw"},
      {"2", "画蛇添足", "hua she tian zu", "hstz"},
      {"3", "守株待兔", "shou zhu dai tu", "szdt"},
  };
  ASSERT_EQ(DbRecordCount(), 3);
  for (int32_t record = 1; record <= 3; ++record) {
    DbSelectRecord(record);
    const auto& want = kWant[record - 1];
    EXPECT_EQ(DbGetField(1), want.number);
    EXPECT_EQ(Utf8(DbGetField(2)), want.idiom);
    EXPECT_EQ(Utf8(DbGetField(7)), want.toneless);
    EXPECT_EQ(Utf8(DbGetField(8)), want.initials);
  }
  // This row alone fills both its fourth and fifth columns, which land in fields 5 and 6 because
  // field 1 holds the number.
  DbSelectRecord(2);
  EXPECT_EQ(Utf8(DbGetField(3)), "huà shé tiān zú");
  EXPECT_EQ(Utf8(DbGetField(5)), "《战国策》");
  EXPECT_EQ(Utf8(DbGetField(6)), "他这是～。");
}

}  // namespace
