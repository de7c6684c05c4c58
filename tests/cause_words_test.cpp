// SPDX-License-Identifier: Apache-2.0
// The one table of causes: every engine cause and the system errors a user
// meets most are worded in both languages, and any other cause falls back to
// the system's text in English and to its number in Chinese.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "codec/gb18030.hpp"
#include "recorddb/cause_words.hpp"
#include "recorddb/recorddb.hpp"

namespace {

// The table's Chinese words are compared as GB18030 bytes while the literals in this file are
// UTF-8, so each expected Chinese text is converted here before it is compared.
std::string Gbk(const char* utf8) { return codec::Utf8ToGb18030(utf8).value(); }

TEST(CauseWordsTest, EachCommonCauseIsWordedInEnglishAndChinese) {
  const struct {
    int32_t cause;
    const char* english;
    const char* chinese;
  } kCases[] = {
      {kDbNotADatabase, "it is not a database file (its first line is no password fingerprint)",
       "不是数据库文件（第一行不是密码指纹）"},
      {kDbWrongPassword, "the password does not fit", "密码不匹配"},
      {kDbEmptyFile, "the file is empty, not a database file", "文件是空的，不是数据库文件"},
      {kDbSaveBlocked, "the file was not loaded whole, so saving it would lose data", "文件没有完整读入，保存会丢失内容"},
      {kDbNotOpen, "no database is open", "没有打开的数据库"},
      {kDbSaveUnconfirmed, "the new contents are in place but not confirmed to be on disk",
       "新内容已写入，但未能确认已存到磁盘"},
      {ENOENT, "there is no such folder", "文件夹不存在"},
      {EACCES, "permission denied", "没有权限"},
      {EPERM, "permission denied", "没有权限"},
      {ENOSPC, "the disk is full", "磁盘已满"},
      {EROFS, "the file system is read-only", "文件系统只读"},
      {EIO, "the disk reported a read or write error", "读写出错"},
      {EISDIR, "a folder is in the way", "这是一个文件夹"},
      {EINVAL, "it is not a regular file", "不是普通文件"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(recorddb::CauseInEnglish(c.cause), c.english) << c.cause;
    EXPECT_EQ(recorddb::CauseInChinese(c.cause), Gbk(c.chinese)) << c.cause;
  }
}

TEST(CauseWordsTest, EveryEngineCauseHasWordsOfItsOwn) {
  // The loop relies on the engine causes being consecutive numbers, from kDbSaveUnconfirmed at the
  // low end to kDbNotADatabase at the high end. A cause added beyond either end is not visited
  // until the bound moves with it.
  for (int32_t cause = kDbSaveUnconfirmed; cause <= kDbNotADatabase; ++cause) {
    // Leaving out the first letter makes the search match both "Unknown" and "unknown".
    EXPECT_EQ(recorddb::CauseInEnglish(cause).find("nknown"), std::string::npos) << cause;
    // rfind from position 0 can match only at the very start, so a result of 0 would mean the text
    // begins with the numbered fallback.
    EXPECT_NE(recorddb::CauseInChinese(cause).rfind(Gbk("错误代码"), 0), 0u) << cause;
  }
}

TEST(CauseWordsTest, AnyOtherCauseFallsBackToTheSystemsTextAndItsNumber) {
  // EXDEV stands in for every cause without words. If the table ever words it, this test needs
  // another cause.
  EXPECT_EQ(recorddb::CauseInEnglish(EXDEV), std::strerror(EXDEV));
  EXPECT_EQ(recorddb::CauseInChinese(EXDEV), Gbk("错误代码 ") + std::to_string(EXDEV));
}

}  // namespace
