// SPDX-License-Identifier: Apache-2.0
// The import of the full idiom data set, read from $CHENGYU_DATA: every row
// becomes a record, the file opens as the dictionary opens it, well-known
// idioms are found by their initials, every record's keys agree with its
// pinyin, and every idiom has one initial per character unless a note says
// why not.
#include <gtest/gtest.h>

#include <cstdlib>

#include "codec/gb18030.hpp"
#include "recorddb/recorddb.hpp"
#include "temp_files.hpp"
#include "idioms/misspellings.hpp"
#include "idioms/pinyin.hpp"
#include "idioms/syllables.hpp"
#include "tools/idiom_import.hpp"

namespace {

constexpr size_t kUpstreamRows = 12976;

std::string Utf8(const std::string& gb) { return *codec::Gb18030ToUtf8(gb); }

class FullDataImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* data = std::getenv("CHENGYU_DATA");
    if (data == nullptr || *data == '\0') GTEST_SKIP() << "CHENGYU_DATA is not set; the full idiom data set is not tested.";
    folder_ = data;
  }

  // Imports a file of the data set into a fresh database file and reopens it
  // as the dictionary does, with the empty password.
  tools::IdiomRows ImportAndOpen(const std::string& name, const std::string& out) {
    tools::IdiomRows rows = tools::ReadIdiomFile(folder_ + "/" + name, std::nullopt);
    tools::BuildIdiomDatabase(rows.entries, out);
    EXPECT_EQ(DbSave(), 1);
    DbClose();
    EXPECT_EQ(DbOpen(out, ""), 1);
    return rows;
  }

  std::string folder_;
  testing_support::TempDir dir_;
};

TEST_F(FullDataImportTest, EveryRowBecomesARecordWithEightNamedFields) {
  const tools::IdiomRows rows = ImportAndOpen("chinese-idioms-12976.txt", dir_.File("data.vrn"));
  EXPECT_EQ(rows.read, kUpstreamRows);
  for (const tools::SkippedRow& skipped : rows.skipped) ADD_FAILURE() << skipped.line << ": " << skipped.reason;
  EXPECT_EQ(DbRecordCount(), static_cast<int32_t>(kUpstreamRows));
  ASSERT_EQ(DbFieldCount(), 8);
  for (int32_t field = 1; field <= 8; ++field) {
    EXPECT_EQ(Utf8(DbFieldName(field)), idiom_fields::kNames[static_cast<size_t>(field) - 1]);
  }
}

TEST_F(FullDataImportTest, WellKnownIdiomsAreFoundByTheirInitials) {
  ImportAndOpen("chinese-idioms-12976.txt", dir_.File("data.vrn"));
  const struct {
    const char* initials;
    const char* idiom;
    const char* pinyin;
  } kCases[] = {
      {"hstz", "画蛇添足", "huà shé tiān zú"},
      {"szdt", "守株待兔", "shǒu zhū dài tù"},
      {"wybl", "亡羊补牢", "wáng yáng bǔ láo"},
      {"dntq", "对牛弹琴", "duì niú tán qín"},
      {"ygys", "愚公移山", "yú gōng yí shān"},
      {"jdzw", "井底之蛙", "jǐng dǐ zhī wā"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> found;
    DbQuery(8, c.initials, 3);
    for (int32_t record = DbFindNext(); record != 0; record = DbFindNext()) {
      found.push_back(Utf8(DbGetField(2)));
      if (found.back() != c.idiom) continue;
      EXPECT_EQ(DbGetField(1), std::to_string(record));
      EXPECT_EQ(Utf8(DbGetField(3)), c.pinyin);
      EXPECT_FALSE(DbGetField(4).empty());
      EXPECT_EQ(Utf8(DbGetField(7)), idioms::PinyinWithoutTones(c.pinyin));
    }
    EXPECT_NE(std::find(found.begin(), found.end(), c.idiom), found.end()) << c.initials;
  }
}

TEST_F(FullDataImportTest, KeysAgreeWithThePinyinAndRecordsAreInKeyOrder) {
  const tools::IdiomRows rows = ImportAndOpen("chinese-idioms-12976.txt", dir_.File("data.vrn"));
  std::string previousKey;
  size_t split = 0;
  size_t short_or_long = 0;
  size_t folded = 0;
  for (int32_t record = 1; record <= DbRecordCount(); ++record) {
    DbSelectRecord(record);
    const std::string pinyin = Utf8(DbGetField(3));
    const std::string toneless = Utf8(DbGetField(7));
    ASSERT_EQ(DbGetField(1), std::to_string(record));
    const std::string written = idioms::PinyinWithoutTones(pinyin);
    const std::string read = idioms::FoldMisspeltSyllables(written);
    if (read != written) ++folded;
    if (toneless != read) {
      // Split where the data ran syllables together: the same letters.
      std::string letters = toneless;
      std::erase(letters, ' ');
      std::string given = read;
      std::erase(given, ' ');
      ASSERT_EQ(letters, given) << record;
      ++split;
    }
    ASSERT_EQ(Utf8(DbGetField(8)), idioms::PinyinInitials(toneless)) << record;
    if (DbGetField(8).size() != idioms::CountChineseCharacters(Utf8(DbGetField(2)))) ++short_or_long;
    ASSERT_LE(previousKey, DbGetField(7)) << record;
    previousKey = DbGetField(7);
  }
  // Four rows run syllables together and are split; four more lack or mangle
  // a syllable, which no split mends; six misspell a syllable in a way that
  // has one reading (puo, yie, duu, eer), which is read back. Each of the
  // fourteen is named.
  EXPECT_EQ(split, 4u);
  EXPECT_EQ(short_or_long, 4u);
  EXPECT_EQ(folded, 6u);
  EXPECT_EQ(rows.pinyinNotes.size(), 14u);

  // The data set's own initials column shortens long idioms to four letters
  // (three initials and the last) and disagrees with its pinyin in places.
  size_t differ = 0;
  for (const tools::IdiomEntry& entry : rows.entries) {
    const std::string computed = Utf8(entry.fields[6]);
    const std::string shortened = computed.size() > 4 ? computed.substr(0, 3) + computed.back() : computed;
    if (entry.givenInitials != computed && entry.givenInitials != shortened) ++differ;
  }
  std::cout << "[ INFO     ] " << differ << " of " << rows.entries.size()
            << " rows have given initials that differ from those of their pinyin\n";
}

TEST_F(FullDataImportTest, CsvAndTsvAreToldApartAndGiveTheSameFile) {
  EXPECT_EQ(ImportAndOpen("chinese-idioms-12976.txt", dir_.File("from-csv.vrn")).format, tools::IdiomSourceFormat::kCsv);
  EXPECT_EQ(ImportAndOpen("idioms.tsv", dir_.File("from-tsv.vrn")).format, tools::IdiomSourceFormat::kTsv);
  EXPECT_EQ(testing_support::ReadFile(dir_.File("from-csv.vrn")), testing_support::ReadFile(dir_.File("from-tsv.vrn")));
}

}  // namespace
