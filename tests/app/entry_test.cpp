// The entry text's exact bytes, and ShowEntry's choice of record.
#include <gtest/gtest.h>

#include "app/entry.hpp"
#include "tests/app/dictionary_data.hpp"

namespace {

using dictionary_testing::Gbk;

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override { dictionary_testing::BuildDictionary(); }
};

TEST_F(EntryTest, ShowsEveryLabelWithEmptyFieldsAndLineBreaks) {
  dictionary_testing::FakeView view;
  dictionary::ShowEntry(view, 2);
  const std::string expected = std::string("\xA1\xBA\xB3\xC9\xD3\xEF\xA1\xBB:\r\n") +  // 『成语』:
                               Gbk("爱不释手") +
                               "\r\n\r\n\xA1\xBA\xC6\xB4\xD2\xF4\xA1\xBB:\r\n" +  // 『拼音』:
                               Gbk("ài bù shì shǒu") +
                               "\r\n\r\n\xA1\xBA\xBD\xE2\xCA\xCD\xA1\xBB:\r\n" +  // 『解释』:
                               Gbk("喜爱得舍不得放下") +
                               "\r\n\r\n\xA1\xBA\xB3\xF6\xD7\xD4\xA1\xBB:\r\n" +  // 『出自』:
                               "\r\n\r\n\xA1\xBA\xB7\xB6\xC0\xFD\xA1\xBB:\r\n" +  // 『范例』:
                               Gbk("第一行") + "\r\n" + Gbk("第二行");
  EXPECT_EQ(view.entryText, expected);
  EXPECT_EQ(DbCurrentRecord(), 2);
}

TEST_F(EntryTest, EntryOfARecordWithoutFieldsIsTheLabelsAlone) {
  DbAppendRecord();
  EXPECT_EQ(dictionary::EntryText(),
            "\xA1\xBA\xB3\xC9\xD3\xEF\xA1\xBB:\r\n"
            "\r\n\r\n\xA1\xBA\xC6\xB4\xD2\xF4\xA1\xBB:\r\n"
            "\r\n\r\n\xA1\xBA\xBD\xE2\xCA\xCD\xA1\xBB:\r\n"
            "\r\n\r\n\xA1\xBA\xB3\xF6\xD7\xD4\xA1\xBB:\r\n"
            "\r\n\r\n\xA1\xBA\xB7\xB6\xC0\xFD\xA1\xBB:\r\n");
}

}  // namespace
