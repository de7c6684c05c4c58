// SPDX-License-Identifier: Apache-2.0
// recorddb end to end: the built program run on files in a temporary folder,
// its output, its exit status and the files it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "codec/gb18030.hpp"
#include "config/version.hpp"
#include "temp_files.hpp"
#include "tool_runner.hpp"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

using tool_testing::Outcome;

// Runs the built recorddb program through its command line and compares standard output, standard
// error, exit status and the files left behind with expected text. GoogleTest builds a new fixture
// for each test, so each starts with a temporary folder of its own, and the commands within a test
// share state through the files there: db.vrn has to be created before other commands can use it.
// Ok serves steps that must succeed and hands back their output, while Run hands back the whole
// outcome where a failure or standard error is what counts.
class RecorddbCliTest : public ::testing::Test {
 protected:
  // Runs recorddb with args in the temporary folder, stdin from /dev/null.
  Outcome Run(const std::vector<std::string>& args) { return tool_testing::RunRecorddb(dir, args); }

  // Runs recorddb and expects success.
  std::string Ok(const std::vector<std::string>& args) {
    const Outcome outcome = Run(args);
    // Not fatal: a failed command is reported with its error text and the test goes on. args must
    // not be empty, since front() names the command.
    EXPECT_EQ(outcome.status, 0) << args.front() << ": " << outcome.err;
    return outcome.out;
  }

  // Creates db.vrn with three fields and three records.
  void MakeDatabase() {
    // The comma parts field names within one argument, so these two arguments give three fields.
    Ok({"create", "db.vrn", "成语", "拼音,次数"});
    Ok({"append", "db.vrn", "画蛇添足", "huà shé tiān zú", "10"});
    // The mixed case lets the find tests tell case-sensitive search from the default, and $1F is a
    // hexadecimal 31 for the integer sort.
    Ok({"append", "db.vrn", "Shou Zhu", "shǒu zhū dài tù", "$1F"});
    // The -- is not stored as a value: record 3 begins with 亡羊补牢, and -3 after it is taken as a
    // value, not as an option.
    Ok({"append", "db.vrn", "--", "亡羊补牢", "wáng yáng bǔ láo", "-3"});
  }

  testing_support::TempDir dir;
};

TEST_F(RecorddbCliTest, CreateAppendSetAndRead) {
  MakeDatabase();
  EXPECT_EQ(Ok({"info", "db.vrn"}), "File: db.vrn\nRecords: 3\nFields: 3\n  1\t成语\n  2\t拼音\n  3\t次数\n");
  EXPECT_EQ(Ok({"get", "db.vrn", "1"}), "成语: 画蛇添足\n拼音: huà shé tiān zú\n次数: 10\n");

  // The field is given by name, and the answer shows the number found for it. The line break in
  // the value is part of the test.
  EXPECT_EQ(Ok({"set", "db.vrn", "2", "拼音", "第一行\n第二行"}), "Set field 2 (拼音) of record 2.\n");
  EXPECT_EQ(Ok({"get", "db.vrn", "2", "2"}), "第一行\n第二行\n");
  // Without --raw the break comes out as a plain LF in UTF-8; with it the GB bytes come out and
  // the break is CR LF. The last LF ends the output line and is no part of the value.
  EXPECT_EQ(Ok({"get", "db.vrn", "2", "2", "--raw"}),
            "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0\n");  // 第一行 CR LF 第二行
  // The file holds the value on one line, the break as the marker.
  EXPECT_NE(ReadFile(dir.File("db.vrn")).find("\xD0\xD0\x02\xB5\xDA"), std::string::npos);
}

TEST_F(RecorddbCliTest, FindListsMatchingRecords) {
  MakeDatabase();
  EXPECT_EQ(Ok({"find", "db.vrn", "1", "zhu"}), "2\tShou Zhu\tshǒu zhū dài tù\t$1F\n");
  // Record 2 holds Zhu with a capital, so the lower-case text no longer matches.
  EXPECT_EQ(Ok({"find", "db.vrn", "1", "zhu", "--case-sensitive"}), "");
  // --equals compares the whole value: Shou is only a part of Shou Zhu.
  EXPECT_EQ(Ok({"find", "db.vrn", "成语", "Shou", "--equals"}), "");
  // Here -3 is taken as the text to find without a -- before it, and --equals after it still
  // counts as an option.
  EXPECT_EQ(Ok({"find", "db.vrn", "次数", "-3", "--equals"}), "3\t亡羊补牢\twáng yáng bǔ láo\t-3\n");
}

TEST_F(RecorddbCliTest, FindMatchesWholeCharactersUnlessAskedForBytes) {
  // In GBK the last byte of 由 and the first of 将 spell 山.
  Ok({"create", "db.vrn", "成语"});
  // 由 is D3 C9 and 将 is BD AB, so the bytes C9 BD across their border are those of 山.
  Ok({"append", "db.vrn", "兵不由将"});
  Ok({"append", "db.vrn", "山高水长"});
  // The default gives the same result as --whole-characters below, so the match inside 兵不由将 needs
  // --bytes.
  EXPECT_EQ(Ok({"find", "db.vrn", "成语", "山"}), "2\t山高水长\n");
  EXPECT_EQ(Ok({"find", "db.vrn", "成语", "山", "--whole-characters"}), "2\t山高水长\n");
  EXPECT_EQ(Ok({"find", "db.vrn", "成语", "山", "--bytes"}), "1\t兵不由将\n2\t山高水长\n");
  EXPECT_EQ(Run({"find", "db.vrn", "成语", "山", "--bytes", "--whole-characters"}).status, 1);
}

TEST_F(RecorddbCliTest, OneOfAThingIsSingular) {
  // The rows are one session on db.vrn, run from top to bottom, and each relies on what those
  // above left: two records, then one after the delete, then none, when an insert can take only
  // the number 1. Moving a row changes the numbers in the messages after it. The count of find
  // goes to standard error, which leaves standard output with nothing but the matching records.
  const struct {
    std::vector<std::string> args;
    const char* out;
    const char* err;
  } kCases[] = {
      {{"create", "db.vrn", "成语"}, "Created db.vrn with 1 field.\n", ""},
      {{"append", "db.vrn", "甲"}, "Appended record 1.\n", ""},
      {{"append", "db.vrn", "乙"}, "Appended record 2.\n", ""},
      {{"find", "db.vrn", "1", "甲"}, "1\t甲\n", "1 record matches.\n"},
      {{"find", "db.vrn", "1", "丙"}, "", "0 records match.\n"},
      {{"delete", "db.vrn", "2"}, "Deleted record 2; 1 record remains.\n", ""},
      {{"sort", "db.vrn", "1"}, "Sorted 1 record by field 1 (成语) as text, ascending.\n", ""},
      {{"get", "db.vrn", "2"}, "", "recorddb: There is no record 2; the only record is record 1.\n"},
      {{"get", "db.vrn", "1", "2"}, "", "recorddb: There is no field 2; the only field is field 1.\n"},
      {{"append", "db.vrn", "1", "2"}, "", "recorddb: 2 values were given, but the database has 1 field.\n"},
      {{"delete", "db.vrn", "1"}, "Deleted record 1; 0 records remain.\n", ""},
      {{"insert", "db.vrn", "2"}, "", "recorddb: A new record can take only the number 1, not 2.\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.out, c.out) << c.args.front();
    EXPECT_EQ(outcome.err, c.err) << c.args.front();
  }
}

TEST_F(RecorddbCliTest, SortOrdersAndExportShowsTheOrder) {
  MakeDatabase();
  // Exports the database and joins the values of one field, counted from 1, in record order with a
  // space after each, so a whole order can be compared as one string.
  const auto column = [this](int field) {
    std::string values;
    const std::string tsv = Ok({"export", "db.vrn"});
    // Starts behind the header line. The last line ends in a newline too, which brings line to
    // tsv.size() and ends the loop.
    for (size_t line = tsv.find('\n') + 1; line < tsv.size(); line = tsv.find('\n', line) + 1) {
      size_t start = line;
      // Skips field - 1 tabs: for field 3, two of them.
      for (int i = 1; i < field; ++i) start = tsv.find('\t', start) + 1;
      // The last column ends at a newline instead of a tab, so the value runs up to whichever
      // comes first.
      values += tsv.substr(start, tsv.find_first_of("\t\n", start) - start) + " ";
    }
    return values;
  };
  Ok({"sort", "db.vrn", "3", "--integer"});
  // As integers the order is -3, 10, 31, with $1F read as hexadecimal.
  EXPECT_EQ(column(3), "-3 10 $1F ");
  Ok({"sort", "db.vrn", "3"});
  // As text the first characters decide: $ is 0x24, - is 0x2D and 1 is 0x31.
  EXPECT_EQ(column(3), "$1F -3 10 ");
  Ok({"sort", "db.vrn", "3", "--float", "--descending"});
  // Under --float $1F lands between 10 and -3, so it does not rank as 31 here.
  EXPECT_EQ(column(3), "10 $1F -3 ");
  // rfind with position 0 can match only at the start, so this checks that the header line comes
  // first.
  EXPECT_EQ(Ok({"export", "db.vrn"}).rfind("成语\t拼音\t次数\n", 0), 0u);

  const nlohmann::json json = nlohmann::json::parse(Ok({"export", "db.vrn", "--format", "json"}));
  EXPECT_EQ(json["fields"], nlohmann::json({"成语", "拼音", "次数"}));
  // The descending sort above put this record first. Its 10 stays a string in JSON.
  EXPECT_EQ(json["records"][0], nlohmann::json({"画蛇添足", "huà shé tiān zú", "10"}));
}

TEST_F(RecorddbCliTest, RecordAndFieldEditing) {
  MakeDatabase();
  // Values left out stay empty, as the line of 首 in the export below shows.
  EXPECT_EQ(Ok({"insert", "db.vrn", "1", "首"}), "Inserted record 1.\n");
  // With four records, 5 is one past the last, so this insert adds at the end.
  Ok({"insert", "db.vrn", "5", "末"});
  // Record 3 is now Shou Zhu, because the insert of 首 moved the first records down by one.
  EXPECT_EQ(Ok({"delete", "db.vrn", "3"}), "Deleted record 3; 4 records remain.\n");
  Ok({"add-field", "db.vrn", "备注"});
  Ok({"rename-field", "db.vrn", "2", "读音"});
  // Removes the third of four fields, so 备注 moves from place 4 to place 3.
  Ok({"remove-field", "db.vrn", "次数"});
  EXPECT_EQ(Ok({"export", "db.vrn"}),
            "成语\t读音\t备注\n首\t\t\n画蛇添足\thuà shé tiān zú\t\n亡羊补牢\twáng yáng bǔ láo\t\n末\t\t\n");
}

TEST_F(RecorddbCliTest, PasswordChangeTakesEffectOnReopen) {
  WriteFile(dir.File("old.txt"), "altpass\n");
  // The password is neu:pw8: the CR LF and the second line are no part of it.
  WriteFile(dir.File("new.txt"), "neu:pw8\r\nsecond line ignored\n");
  Ok({"create", "db.vrn", "a", "--password-file", "old.txt"});
  Ok({"append", "db.vrn", "值", "--password-file", "old.txt"});

  // Standard input is /dev/null, so no password can be typed and the command fails instead of
  // waiting.
  const Outcome wrong = Run({"info", "db.vrn"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.err,
            "recorddb: Wrong password for db.vrn: type the right one on a terminal, or give a file that holds it "
            "with --password-file.\n");

  EXPECT_EQ(Ok({"passwd", "db.vrn", "--password-file", "old.txt", "--new-password-file", "new.txt"}),
            "Changed the password of db.vrn.\n");
  EXPECT_EQ(Run({"get", "db.vrn", "1", "--password-file", "old.txt"}).status, 1);
  // The value was stored under the old password, so passwd has to rewrite the records along with
  // the password.
  EXPECT_EQ(Ok({"get", "db.vrn", "1", "1", "--password-file", "new.txt"}), "值\n");
  EXPECT_EQ(ReadFile(dir.File("db.vrn")).find("\xD6\xB5"), std::string::npos);  // 值 is scrambled

  EXPECT_EQ(Ok({"passwd", "db.vrn", "--password-file", "new.txt", "--remove-password"}), "Removed the password of db.vrn.\n");
  EXPECT_EQ(Ok({"get", "db.vrn", "1", "1"}), "值\n");
}

TEST_F(RecorddbCliTest, UserErrorsGiveOneSentenceAndExitStatusOne) {
  MakeDatabase();
  WriteFile(dir.File("empty.vrn"), "");
  // The link's target is its own name, so opening it fails with the system's error for too many
  // links.
  std::filesystem::create_symlink("loop.vrn", dir.File("loop.vrn"));
  // Each command below must be refused, so one database serves all rows and has to be byte for
  // byte the same at the end.
  const std::string before = ReadFile(dir.File("db.vrn"));
  const struct {
    std::vector<std::string> args;
    const char* err;
  } kCases[] = {
      {{"get", "missing.vrn", "1"}, "There is no database file missing.vrn."},
      {{"get", "empty.vrn", "1"}, "empty.vrn is empty, not a database file."},
      {{"get", "db.vrn", "4"}, "There is no record 4; the records are numbered 1 to 3."},
      {{"get", "db.vrn", "0"}, "There is no record 0; the records are numbered 1 to 3."},
      {{"delete", "db.vrn", "2x"}, "'2x' is not a record number."},
      {{"set", "db.vrn", "1", "4", "v"}, "There is no field 4; the fields are numbered 1 to 3."},
      {{"set", "db.vrn", "1", "名字", "v"}, "There is no field named '名字'."},
      {{"set", "db.vrn", "1", "1", "\xFF"}, "The value is not valid UTF-8 text."},
      {{"insert", "db.vrn", "5"}, "A new record can take the numbers 1 to 4, not 5."},
      {{"append", "db.vrn", "1", "2", "3", "4"}, "4 values were given, but the database has 3 fields."},
      {{"create", "db.vrn", "a"}, "db.vrn already exists; give --force to replace it."},
      {{"info", "db.vrn", "--password-file", "none.txt"}, "Cannot read the password file none.txt: no such file."},
      {{"info", "db.vrn", "--password-file", "."}, "Cannot read the password file .: it is a folder."},
      {{"info", "loop.vrn"}, "Cannot open loop.vrn: too many levels of symbolic links."},
      {{"export", "db.vrn", "--format", "json", "--raw"}, "JSON holds UTF-8 text only; use --raw with --format tsv."},
      {{"create", "no/such/folder/x.vrn", "a"}, "Cannot save no/such/folder/x.vrn: there is no such folder (open no/such/folder)."},
      {{"import-idioms", "none.csv", "out.vrn"}, "Cannot read the idiom data file none.csv: no such file."},
      {{"sort", "db.vrn", "1", "--integer", "--ignore-case"}, "--integer excludes --ignore-case"},
      {{"get", "db.vrn"}, "RECORD is required"},
      {{"fetch", "db.vrn", "1"}, "There is no command 'fetch' (see recorddb --help)."},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, 1) << c.err;
    // Only the start of the message is compared; the count of newlines below holds the rest to one
    // line.
    EXPECT_EQ(outcome.err.rfind(std::string("recorddb: ") + c.err, 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.err;
  }
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
}

TEST_F(RecorddbCliTest, EveryCommandHasHelpAndTheProgramAVersion) {
  // A new command has to be added to this list to have its help checked.
  for (const char* command : {"create", "info", "get", "set", "append", "insert", "delete", "add-field",
                              "rename-field", "remove-field", "find", "sort", "export", "passwd", "import-idioms"}) {
    const Outcome outcome = Run({command, "--help"});
    EXPECT_EQ(outcome.status, 0) << command;
    EXPECT_NE(outcome.out.find("Usage:"), std::string::npos) << command;
  }
  EXPECT_EQ(Run({"--help"}).status, 0);
  const Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // CHENGYU_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_NE(version.out.find(" " CHENGYU_VERSION "\n"), std::string::npos) << version.out;
}

TEST_F(RecorddbCliTest, ImportIdiomsReportsRowsAndSkips) {
  WriteFile(dir.File("idioms.txt"),
            "守株待兔\tshǒu zhū dài tù\t比喻死守经验。\t\t\tszdt\n"
            "坏行\tonly three\tcolumns\n"
            "画蛇添足\thuà shé tiān zú\t比喻多此一举。\t\t\thstz\n");
  // One bad row in three does not stop the import: the good rows are written and the bad one is
  // named by its line.
  const Outcome outcome = Run({"import-idioms", "idioms.txt", "data.vrn"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "Read 3 rows as TSV in UTF-8, wrote 2 records to data.vrn, skipped 1.\n");
  EXPECT_EQ(outcome.err, "idioms.txt:2: skipped: it has fewer than 6 columns.\n");
  // find ignores case, so HSTZ matches hstz. The first column is the record number and the second
  // the number field: 画蛇添足 is the file's third row but record 1, so the import does not keep the
  // order of the source. The toneless reading is derived, and the empty last field is the English.
  EXPECT_EQ(Ok({"find", "data.vrn", "首拼", "HSTZ"}),
            "1\t1\t画蛇添足\thuà shé tiān zú\t比喻多此一举。\t\t\thua she tian zu\thstz\t\n");
  // The first import made data.vrn, so a second one needs --force.
  EXPECT_EQ(Run({"import-idioms", "idioms.txt", "data.vrn"}).status, 1);
  EXPECT_EQ(Run({"import-idioms", "idioms.txt", "data.vrn", "--force"}).status, 0);

  std::string csv;
  // Nine rows with the same idiom all become records, so duplicates are kept. The two rows added
  // below are too short and are skipped.
  for (int i = 1; i <= 9; ++i) csv += std::to_string(i) + ",\"甲\",\"jiǎ\",\"说明\",,,\"j\"\n";
  csv += "10,\"乙\",\"yǐ\"\n11,\"丙\"\n";
  // The name says TSV and the content is CSV; the report below says CSV, so the content decides.
  WriteFile(dir.File("idioms.tsv"), csv);
  EXPECT_EQ(Ok({"import-idioms", "idioms.tsv", "csv.vrn"}), "Read 11 rows as CSV in UTF-8, wrote 9 records to csv.vrn, skipped 2.\n");
}

TEST_F(RecorddbCliTest, ImportReadsGb18030AndUtf8WithByteOrderMarkAlike) {
  const std::string tsv =
      "画蛇添足\thuà shé tiān zú\t比喻多此一举。\t\t\thstz\n"
      "各人自扫门前雪，莫管他人瓦上霜\tgèrénzìsǎoménqiánxuě，mòguǎntārénwǎshàngshuāng\t比喻不要多管闲事。\t\t\tgrzs\n"
      // Not the upstream row (bú for bù), so the mend of 不打不成相识 does not apply.
      "不打不成相识\tbú dǎ bù xiāng shí\t指经过交手。\t\t\tbdbs\n";
  WriteFile(dir.File("utf8.tsv"), tsv);
  WriteFile(dir.File("bom.tsv"), "\xEF\xBB\xBF" + tsv);
  WriteFile(dir.File("gbk.tsv"), codec::Utf8ToGb18030(tsv).value());
  const struct {
    const char* source;
    const char* encoding;
  } kCases[] = {{"utf8.tsv", "UTF-8"}, {"bom.tsv", "UTF-8"}, {"gbk.tsv", "GB18030"}};
  // utf8.tsv has to come first, because its database is what the later ones are compared with.
  for (const auto& c : kCases) {
    const std::string out = std::string(c.source) + ".vrn";
    const Outcome outcome = Run({"import-idioms", c.source, out});
    EXPECT_EQ(outcome.out, "Read 3 rows as TSV in " + std::string(c.encoding) + ", wrote 3 records to " + out +
                               ", skipped 0.\n");
    // Both rows are reported but still written. The second line has two runs of seven syllables
    // each, 14 for 14 characters. The third has five syllables for six characters, so its initials
    // become bdbxs, one letter per syllable, in place of the bdbs in the data.
    EXPECT_EQ(outcome.err,
              std::string(c.source) +
                  ":2: pinyin: split the pinyin's 2 runs of letters into 14 syllables for the 14 characters of "
                  "各人自扫门前雪，莫管他人瓦上霜: ge ren zi sao men qian xue，mo guan ta ren wa shang shuang.\n" +
                  c.source +
                  ":3: pinyin: the pinyin gives 5 syllables for the 6 characters of 不打不成相识 and cannot be split "
                  "to match, so the initials bdbxs keep one letter per syllable.\n");
    // Identical files show that neither the byte-order mark nor the encoding reaches the stored
    // data.
    EXPECT_EQ(ReadFile(dir.File(out)), ReadFile(dir.File("utf8.tsv.vrn"))) << c.source;
  }
  EXPECT_EQ(Ok({"find", "gbk.tsv.vrn", "首拼", "grzs"}).substr(0, 4), "2\t2\t");  // record 2, numbered 2
}

TEST_F(RecorddbCliTest, TheStarterSetImportsEveryRow) {
  std::istringstream starter(ReadFile(STARTER_DATA_DIR "/starter.tsv"));
  size_t rows = 0;
  // getline leaves the CR of a CR LF line, so a blank line can be empty or a lone CR; neither
  // counts as a row.
  for (std::string line; std::getline(starter, line);) rows += line.empty() || line == "\r" ? 0 : 1;
  ASSERT_GT(rows, 0u);
  // The tool runs in the temporary folder, so STARTER_DATA_DIR has to be an absolute path.
  const Outcome outcome = Run({"import-idioms", STARTER_DATA_DIR "/starter.tsv", "data.vrn"});
  EXPECT_EQ(outcome.status, 0);
  const std::string count = std::to_string(rows);
  // Every starter idiom has English of its own.
  EXPECT_EQ(outcome.out, "Read " + count + " rows as TSV in UTF-8, wrote " + count + " records to data.vrn, skipped 0.\n" +
                             "English for " + count + " records.\n");
  // An empty standard error means that no row had a note on its pinyin either.
  EXPECT_EQ(outcome.err, "");
}

TEST_F(RecorddbCliTest, ImportOfWhatIsNotIdiomDataWritesNothing) {
  WriteFile(dir.File("good.tsv"), "守株待兔\tshǒu zhū dài tù\t比喻死守经验。\t\t\tszdt\n");
  Ok({"import-idioms", "good.tsv", "data.vrn"});
  const std::string before = ReadFile(dir.File("data.vrn"));

  std::string readme = "# A README\n\nIt has 29 rows, none of them a row of idioms.\n";
  // With the two lines of text above that makes 29 rows; the blank line is not counted.
  for (int i = 0; i < 27; ++i) readme += "Line " + std::to_string(i) + ", with a comma.\n";
  // Two bad rows of three are refused, while one of three and two of eleven were accepted in the
  // test above.
  std::string mostlyBad = "守株待兔\tshǒu zhū dài tù\t比喻死守经验。\t\t\tszdt\nbad\nbad\n";
  WriteFile(dir.File("README.md"), readme);
  WriteFile(dir.File("empty.txt"), "");
  // The literal is split after \x7F because E is a hexadecimal digit and would be read as part of
  // the escape.
  const char binary[] = "\x7F" "ELF\x02\x01\x01\0\0\0\xFF\xFE\n\x01\x02\x03";
  // The explicit length keeps the NUL bytes, at which a plain C string would end, and leaves out
  // the terminator.
  WriteFile(dir.File("binary.bin"), std::string(binary, sizeof binary - 1));
  WriteFile(dir.File("mostly-bad.tsv"), mostlyBad);
  // One line of 17 MiB without a newline.
  WriteFile(dir.File("long.tsv"), std::string(17u << 20, 'x'));
  const std::string expected =
      ", so data.vrn was not written; expected UTF-8 or GB18030 lines of the upstream CSV (id, idiom, pinyin, explanation, "
      "source, example, initials) or of a TSV of the same columns without the id, optionally followed by English "
      "senses parted by /.\n";
  const struct {
    const char* source;
    const char* why;
    // The lines on standard error before the final message. README.md has 29 skipped rows but
    // shows 6 lines: five skips and one that counts the other 24.
    size_t skipsShown;
  } kCases[] = {
      {"README.md", "README.md does not hold the idiom data: 29 of its 29 rows were skipped", 6},
      {"empty.txt", "empty.txt does not hold the idiom data: it holds no rows", 0},
      {"binary.bin", "binary.bin does not hold the idiom data: 2 of its 2 rows were skipped", 2},
      {"mostly-bad.tsv", "mostly-bad.tsv does not hold the idiom data: 2 of its 3 rows were skipped", 2},
      {"long.tsv", "long.tsv does not hold the idiom data: line 1 is too long to read", 0},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = Run({"import-idioms", c.source, "data.vrn", "--force"});
    EXPECT_EQ(outcome.status, 1) << c.source;
    EXPECT_EQ(outcome.out, "") << c.source;
    // Finds the start of the last line by searching back from before the final newline. With a
    // single line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
    const size_t last = outcome.err.rfind('\n', outcome.err.size() - 2) + 1;
    EXPECT_EQ(outcome.err.substr(last), std::string("recorddb: ") + c.why + expected);
    EXPECT_EQ(static_cast<size_t>(std::count(outcome.err.begin(), outcome.err.end(), '\n')), c.skipsShown + 1)
        << outcome.err;
  }
  EXPECT_NE(Run({"import-idioms", "README.md", "data.vrn", "--force"}).err.find("README.md: 24 more rows skipped.\n"),
            std::string::npos);
  // Each command had --force, yet the old database must stay as it was when the source is refused.
  EXPECT_EQ(ReadFile(dir.File("data.vrn")), before);
  EXPECT_EQ(Run({"import-idioms", "README.md", "new.vrn"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.vrn")));
}

}  // namespace
