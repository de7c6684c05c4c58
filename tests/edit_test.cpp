// SPDX-License-Identifier: Apache-2.0
// Editing: what each operation does to the lines, the header row, the field
// count and the cursor.
#include "config/version.hpp"
#include "test_support.hpp"

namespace {

using testing_support::EngineTest;
using testing_support::ReadFile;

// Checks edits mainly through the lines a save writes, so that the stored form is tested along
// with the getters. Lines saves the engine and splits e.vrn, which means each call writes the file
// and the open table has to live under that name. CreateThreeRecords replaces the open table with
// one of three fields and three records, 1a to 3c, and leaves record 3 current. The tests then
// move the cursor, edit, and compare lines, field count and cursor.
class EditTest : public EngineTest {
 protected:
  // The raw lines of the table as a save writes them, header row first.
  std::vector<std::string> Lines() {
    EXPECT_EQ(engine.Save(), 1);
    std::string bytes = ReadFile(dir.File("e.vrn"));
    std::vector<std::string> lines;
    // Starts after the first CRLF, which skips the fingerprint line and makes the header row the
    // first entry. The loop relies on a CRLF after the last line too.
    for (size_t at = bytes.find("\r\n") + 2, end; at < bytes.size(); at = end + 2) {
      end = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, end - at));
    }
    return lines;
  }
  void CreateThreeRecords() {
    engine.Create(dir.File("e.vrn"), "A,B,C", "");
    for (const char* v : {"1", "2", "3"}) {
      engine.AppendRecord();
      for (int32_t f = 1; f <= 3; ++f) engine.SetField(f, std::string(v) + static_cast<char>('a' + f - 1));
    }
  }
};

TEST_F(EditTest, CreateBuildsTheHeaderRowFromCommaSeparatedNames) {
  // Each comma adds a field, even with nothing after it, so a name list of x and a comma gives
  // two. An empty list still gives one field, and blanks are kept.
  const struct { const char* names; const char* header; int32_t count; } kCases[] = {
      {"A,B", "A\x01" "B", 2}, {"a,,b", "a\x01\x01" "b", 3}, {"x,", "x\x01", 2}, {"", "", 1}, {" a ", " a ", 1},
  };
  for (const auto& c : kCases) {
    engine.Create(dir.File("e.vrn"), c.names, "");
    EXPECT_EQ(engine.IsOpen(), 1);
    EXPECT_EQ(engine.FieldCount(), c.count);
    EXPECT_EQ(engine.RecordCount(), 0);
    EXPECT_EQ(engine.CurrentRecord(), 0);
    EXPECT_EQ(engine.GetField(1), "");
    // Create writes nothing to disk; the file first appears with the save inside Lines. It is
    // removed below so that this check holds in the next round.
    EXPECT_FALSE(std::filesystem::exists(dir.File("e.vrn")));
    EXPECT_EQ(Lines(), std::vector<std::string>{c.header}) << c.names;
    std::filesystem::remove(dir.File("e.vrn"));
  }
}

TEST_F(EditTest, CreateDropsTheOpenDatabase) {
  ASSERT_EQ(OpenLines({"h", "a", "b"}), 1);
  engine.Create(dir.File("e.vrn"), "A,B", "");
  EXPECT_EQ(engine.RecordCount(), 0);
  EXPECT_EQ(engine.FieldName(2), "B");
}

TEST_F(EditTest, AppendInsertDeleteAndTheCursor) {
  CreateThreeRecords();
  EXPECT_EQ(engine.CurrentRecord(), 3);
  // The new empty record takes number 1, pushes the others down and becomes current.
  engine.InsertRecord(1);
  EXPECT_EQ(engine.CurrentRecord(), 1);
  EXPECT_EQ(Records(1), (std::vector<std::string>{"", "1a", "2a", "3a"}));
  // -1 appends: four records become five, and the cursor goes to the fifth.
  engine.InsertRecord(-1);
  EXPECT_EQ(engine.CurrentRecord(), 5);
  // With five records, 6 is already outside; such calls change neither the count nor the cursor.
  for (int32_t outside : {0, 6, -2}) {
    engine.InsertRecord(outside);
    EXPECT_EQ(engine.RecordCount(), 5) << outside;
    EXPECT_EQ(engine.CurrentRecord(), 5);
  }
  engine.SelectRecord(1);
  engine.DeleteRecord();
  // The cursor moves to the record before the deleted one, here the header row at 0, where
  // GetField gives an empty string.
  EXPECT_EQ(engine.CurrentRecord(), 0);
  EXPECT_EQ(engine.GetField(1), "");
  engine.DeleteRecord();  // the header row is never deleted
  engine.SelectRecord(-1);
  engine.DeleteRecord();  // nor anything with no current record
  EXPECT_EQ(engine.RecordCount(), 4);
  engine.SelectRecord(3);
  engine.DeleteRecord();
  EXPECT_EQ(engine.CurrentRecord(), 2);
  // The first column was empty, 1a, 2a, 3a, empty. Deleting record 1 and then the new record 3,
  // which held 3a, leaves 1a, 2a and the empty record.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A\x01" "B\x01" "C", "1a\x01" "1b\x01" "1c",
                                               "2a\x01" "2b\x01" "2c", "\x01\x01"}));
}

TEST_F(EditTest, SetFieldEncodesLineBreaksAndRebuildsToTheFieldCount) {
  engine.Create(dir.File("e.vrn"), "A,B,C", "");
  engine.AppendRecord();
  // A new record already holds the separators for all three fields.
  EXPECT_EQ(Lines().back(), "\x01\x01");
  engine.SetField(2, "x\r\ny\r\n");
  EXPECT_EQ(engine.GetField(2), "x\r\ny\r\n");
  // Each CRLF is stored as the single byte 0x02, and GetField turns it back.
  EXPECT_EQ(Lines().back(), "\x01x\x02y\x02\x01");
  for (int32_t outside : {0, 4, -1}) engine.SetField(outside, "no");
  EXPECT_EQ(Lines().back(), "\x01x\x02y\x02\x01");

  // One record is shorter than the header and one longer. Setting a field pads the first to three
  // fields and cuts the second to three, which drops 4 and 5.
  ASSERT_EQ(OpenLines({"A\x01" "B\x01" "C", "short", "1\x01" "2\x01" "3\x01" "4\x01" "5"}, "e.vrn"), 1);
  engine.SelectRecord(1);
  engine.SetField(3, "c");
  engine.SelectRecord(2);
  engine.SetField(1, "one");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A\x01" "B\x01" "C", "short\x01\x01" "c", "one\x01" "2\x01" "3"}));
  engine.SelectRecord(-1);
  engine.SetField(1, "nothing current");
  // Index 2 is the second record, since the header row is index 0.
  EXPECT_EQ(Lines()[2], "one\x01" "2\x01" "3");
}

TEST_F(EditTest, FieldsAreAddedRenamedAndRemovedOnEveryLine) {
  CreateThreeRecords();
  engine.SelectRecord(2);
  engine.AddField("D");
  EXPECT_EQ(engine.FieldCount(), 4);
  EXPECT_EQ(engine.CurrentRecord(), 2);
  EXPECT_EQ(engine.FieldName(4), "D");
  EXPECT_EQ(Records(4), (std::vector<std::string>{"", "", ""}));

  engine.SetFieldName(1, "first\r\nname");
  // The table has four fields, so number 9 is ignored.
  engine.SetFieldName(9, "ignored");
  EXPECT_EQ(engine.FieldName(1), "first\r\nname");
  EXPECT_EQ(engine.CurrentRecord(), 2);

  engine.RemoveField(2);
  EXPECT_EQ(engine.FieldCount(), 3);
  EXPECT_EQ(engine.CurrentRecord(), 2);
  EXPECT_EQ(engine.FieldName(2), "C");
  EXPECT_EQ(Records(2), (std::vector<std::string>{"1c", "2c", "3c"}));

  // The third call meets the only field left. It empties that field but keeps it, so the count
  // stays at 1 and the header and three records remain as empty lines.
  for (int i = 0; i < 3; ++i) engine.RemoveField(1);
  EXPECT_EQ(engine.FieldCount(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(EditTest, ValuesAndNamesHoldingTheSeparatorOrTheMarkerChangeNothing) {
  const std::vector<std::string> before = {"A\x01" "B\x01" "C", "1a\x01" "1b\x01" "1c", "2a\x01" "2b\x01" "2c",
                                           "3a\x01" "3b\x01" "3c"};
  // 0x01 parts fields and 0x02 stands for a line break, so text holding either would read back as
  // something else. Such an edit is dropped whole.
  const struct { const char* operation; const char* text; } kCases[] = {
      {"set", "x\x01y"}, {"set", "\x02"}, {"name", "N\x01M"}, {"name", "a\x02"}, {"add", "\x01"}, {"add", "z\x02"},
  };
  for (const auto& c : kCases) {
    // Rebuilds the table in each round, so one case cannot hide the effect of another.
    CreateThreeRecords();
    engine.SelectRecord(2);
    const std::string operation = c.operation;
    if (operation == "set") engine.SetField(1, c.text);
    else if (operation == "name") engine.SetFieldName(1, c.text);
    else engine.AddField(c.text);
    EXPECT_EQ(Lines(), before) << operation << " " << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(engine.FieldCount(), 3);
    EXPECT_EQ(engine.CurrentRecord(), 2);
  }
}

TEST_F(EditTest, ChangePasswordChecksTheOldOne) {
  engine.Create(dir.File("e.vrn"), "A", "");
  EXPECT_EQ(engine.ChangePassword("", "new"), 1);
  EXPECT_TRUE(messages.empty());
  // The password is new by now, so a wrong old one has to fail and show one message.
  EXPECT_EQ(engine.ChangePassword("wrong", "other"), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, testing_support::Gbk("出错"));
  EXPECT_EQ(messages[0].text, testing_support::Gbk("旧密码不正确"));
  EXPECT_TRUE(messages[0].errorIcon);
  ASSERT_EQ(engine.Save(), 1);
  // A second engine reads the file, which proves that the save used the new password.
  recorddb::Engine reopened;
  EXPECT_EQ(reopened.Open(dir.File("e.vrn"), "new"), 1);
}

TEST_F(EditTest, EverythingButCreateWaitsForAnOpenDatabase) {
  engine.AddField("x");
  engine.AppendRecord();
  engine.InsertRecord(-1);
  engine.SetFieldName(1, "x");
  engine.RemoveField(1);
  engine.DeleteRecord();
  EXPECT_EQ(engine.ChangePassword("", "x"), 0);
  engine.SortText(1, 0);
  EXPECT_EQ(engine.IsOpen(), 0);
  EXPECT_TRUE(messages.empty());
  // A result of 0 from find means the text begins with this line.
  EXPECT_EQ(DbAboutText().find("recorddb " CHENGYU_VERSION "\r\n"), 0u);
}

}  // namespace
