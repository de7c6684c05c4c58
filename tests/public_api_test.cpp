// SPDX-License-Identifier: Apache-2.0
// The Db* functions over the one process-wide engine: arguments end at their
// first NUL, messages reach the installed handler, and a field's column
// reads every record's value in one run.
#include "test_support.hpp"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Puts the default message handler back however a test ends, so that no
// handler outlives the locals it records into.
struct DefaultHandlerAtExit {
  ~DefaultHandlerAtExit() { DbSetMessageHandler(nullptr); }
};

TEST(PublicApi, ArgumentsEndAtTheirFirstNul) {
  TempDir dir;
  std::vector<DbMessage> shown;
  const DefaultHandlerAtExit resetHandler;
  DbSetMessageHandler([&](const DbMessage& m) { shown.push_back(m); });
  const std::string path = dir.File("db.vrn");
  DbCreate(std::string(path) + std::string("\0.ignored", 9), std::string("A,B\0,C", 6), std::string("pw\0x", 4));
  EXPECT_EQ(DbFieldCount(), 2);
  DbAppendRecord();
  DbSetField(1, std::string("ab\0cd", 5));
  EXPECT_EQ(DbGetField(1), "ab");
  ASSERT_EQ(DbSave(), 1);
  EXPECT_EQ(DbOpen(path, "pw"), 1);
  EXPECT_EQ(DbRecordCount(), 1);
  DbQuery(1, std::string("ab\0zz", 5), 0);
  EXPECT_EQ(DbFindNext(), 1);
  EXPECT_EQ(DbScrambleLine(std::string("\x10\0\x20", 3), "AB"), std::string({'A' ^ 0x10, 'B'}));

  EXPECT_EQ(DbOpen(dir.File("absent"), ""), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].errorIcon);
  DbClose();
  EXPECT_EQ(DbIsOpen(), 0);
}

TEST(PublicApi, DefaultHandlerWritesTitleAndTextToStderr) {
  testing::internal::CaptureStderr();
  DbOpen("", "");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind(testing_support::Gbk("出错!: 没有数据库文件"), 0), 0u) << err;
  DbClose();
}

TEST(PublicApi, FieldColumnHoldsEachRecordsValueAsStoredAndMovesNoCursor) {
  DbClose();
  EXPECT_EQ(DbFieldColumn(1), "");
  DbCreate("", "A,B", "");
  EXPECT_EQ(DbFieldColumn(1), "");
  const char* const kRows[][2] = {{"x", "one"}, {"", "two\r\nlines"}, {"z", ""}};
  for (const auto& row : kRows) {
    DbAppendRecord();
    DbSetField(1, row[0]);
    DbSetField(2, row[1]);
  }
  DbSelectRecord(2);
  EXPECT_EQ(DbFieldColumn(1), "x\x01\x01z\x01");
  EXPECT_EQ(DbFieldColumn(0), "x\x01\x01z\x01");
  EXPECT_EQ(DbFieldColumn(2), "one\x01two\x02lines\x01\x01");
  EXPECT_EQ(DbFieldColumn(3), "\x01\x01\x01");
  EXPECT_EQ(DbCurrentRecord(), 2);
  // A change shows in the next column read.
  DbSetField(1, "y");
  EXPECT_EQ(DbFieldColumn(1), "x\x01y\x01z\x01");
  DbClose();
}

}  // namespace
