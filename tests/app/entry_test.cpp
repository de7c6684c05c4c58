// SPDX-License-Identifier: Apache-2.0
// The entry text's exact bytes, ShowEntry's choice of record, and the name
// a screen reader says for a hit.
#include <gtest/gtest.h>

#include "app/entry.hpp"
#include "app/hit_name.hpp"
#include "dictionary_data.hpp"

namespace {

using dictionary_testing::Gbk;

// The engine's records and its current record are shared state, and some tests append records or
// fill fields, so the dictionary is rebuilt before each test.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override { dictionary_testing::BuildDictionary(); }
};

// Record 2 has an empty source, which must keep its label and its blank line, and a two-line
// example, whose break must survive. The last section ends without a line break, and the record
// shown is left as the engine's current one.
TEST_F(EntryTest, ShowsEveryLabelWithEmptyFieldsAndLineBreaks) {
  dictionary_testing::FakeView view;
  dictionary::ShowEntry(view, 2);
  const std::string expected = Gbk(
      "『成语』:\r\n爱不释手\r\n\r\n"
      "『拼音』:\r\nài bù shì shǒu\r\n\r\n"
      "『解释』:\r\n喜爱得舍不得放下\r\n\r\n"
      "『出自』:\r\n\r\n\r\n"
      "『范例』:\r\n第一行\r\n第二行");
  EXPECT_EQ(view.entryText, expected);
  EXPECT_EQ(DbCurrentRecord(), 2);
}

// BuildDictionary leaves the English field unset, so only record 2, filled here, gets the sixth
// section; record 1 must not even show its label.
TEST_F(EntryTest, EnglishIsASixthSectionOnlyWhereThereIsEnglish) {
  DbSelectRecord(2);
  DbSetField(idiom_fields::kEnglish, "so fond of it that one cannot put it down\r\nto treasure");
  dictionary_testing::FakeView view;
  dictionary::ShowEntry(view, 2);
  EXPECT_EQ(view.entryText, Gbk("『成语』:\r\n爱不释手\r\n\r\n"
                                "『拼音』:\r\nài bù shì shǒu\r\n\r\n"
                                "『解释』:\r\n喜爱得舍不得放下\r\n\r\n"
                                "『出自』:\r\n\r\n\r\n"
                                "『范例』:\r\n第一行\r\n第二行\r\n\r\n"
                                "『英文』:\r\nso fond of it that one cannot put it down\r\nto treasure"));
  dictionary::ShowEntry(view, 1);
  EXPECT_EQ(view.entryText.find(Gbk("『英文』")), std::string::npos);
}

// EntryText takes no record number: it reads the current record, which DbAppendRecord has just
// moved to the new, empty one.
TEST_F(EntryTest, EntryOfARecordWithoutFieldsIsTheLabelsAlone) {
  DbAppendRecord();
  EXPECT_EQ(dictionary::EntryText(),
            Gbk("『成语』:\r\n\r\n\r\n『拼音』:\r\n\r\n\r\n『解释』:\r\n\r\n\r\n『出自』:\r\n\r\n\r\n『范例』:\r\n"));
}

TEST_F(EntryTest, AHitIsSpokenWithItsPinyinAndTheCurrentRecordStays) {
  DbSelectRecord(3);
  EXPECT_EQ(dictionary::HitSpokenName(2), Gbk("爱不释手 ài bù shì shǒu"));
  EXPECT_EQ(DbCurrentRecord(), 3);
  DbAppendRecord();  // a record without pinyin is its idiom alone
  DbSetField(2, Gbk("无音"));
  const int32_t bare = DbCurrentRecord();
  // No current record at all, -1, is also a state that HitSpokenName has to put back after reading
  // another record.
  DbSelectRecord(-1);
  EXPECT_EQ(dictionary::HitSpokenName(bare), Gbk("无音"));
  EXPECT_EQ(DbCurrentRecord(), -1);
  // Records count from 1, so 0, -1 and one past the last name no record and give an empty string.
  for (const int32_t none : {0, -1, DbRecordCount() + 1}) EXPECT_EQ(dictionary::HitSpokenName(none), "") << none;
}

}  // namespace
