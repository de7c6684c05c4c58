// SPDX-License-Identifier: Apache-2.0
// The Db* functions over the one process-wide engine: arguments end at their
// first NUL, and messages reach the installed handler.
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

}  // namespace
