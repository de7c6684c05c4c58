// SPDX-License-Identifier: Apache-2.0
// The import of the full idiom data set, read from $CHENGYU_DATA: every row
// becomes a record, the file opens as the dictionary opens it, well-known
// idioms are found by their initials, every record's keys agree with its
// pinyin, every idiom has one initial per character unless a note says why
// not, and the mended idioms hold their right readings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "codec/gb18030.hpp"
#include "idioms/misspellings.hpp"
#include "idioms/pinyin.hpp"
#include "idioms/syllables.hpp"
#include "recorddb/recorddb.hpp"
#include "temp_files.hpp"
#include "tools/idiom_import.hpp"
#include "tools/pinyin_mends.hpp"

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

TEST_F(FullDataImportTest, EveryRowBecomesARecordWithNineNamedFields) {
  const tools::IdiomRows rows = ImportAndOpen("chinese-idioms-12976.txt", dir_.File("data.vrn"));
  EXPECT_EQ(rows.read, kUpstreamRows);
  for (const tools::SkippedRow& skipped : rows.skipped) ADD_FAILURE() << skipped.line << ": " << skipped.reason;
  EXPECT_EQ(DbRecordCount(), static_cast<int32_t>(kUpstreamRows));
  ASSERT_EQ(DbFieldCount(), 9);
  for (int32_t field = 1; field <= 9; ++field) {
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
    // Syllables that the data ran together are split in both the keys and
    // the pinyin shown.
    ASSERT_EQ(toneless, read) << record;
    ASSERT_EQ(Utf8(DbGetField(8)), idioms::PinyinInitials(toneless)) << record;
    if (DbGetField(8).size() != idioms::CountChineseCharacters(Utf8(DbGetField(2)))) ++short_or_long;
    ASSERT_LE(previousKey, DbGetField(7)) << record;
    previousKey = DbGetField(7);
  }
  // Four rows run syllables together and are split, and each is named. The
  // rows that lack or mangle a syllable, and those that misspell one (puo,
  // yie, duu, eer), are all mended, so none is left to read back.
  EXPECT_EQ(short_or_long, 0u);
  EXPECT_EQ(folded, 0u);
  ASSERT_EQ(rows.pinyinNotes.size(), 4u);
  for (const tools::PinyinNote& note : rows.pinyinNotes) EXPECT_TRUE(note.text.starts_with("split ")) << note.text;
  EXPECT_EQ(rows.mended, 420u);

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

TEST_F(FullDataImportTest, MendedIdiomsHoldTheirRightReadingsAndAreFoundByTheirInitials) {
  const tools::IdiomRows rows = ImportAndOpen("idioms.tsv", dir_.File("data.vrn"));
  // Every mend meets its row: the table and the data are of one version.
  EXPECT_EQ(rows.mended, tools::PinyinMendCount());
  const struct {
    const char* idiom;
    const char* pinyin;
  } kCases[] = {
      {"一帆风顺", "yī fān fēng shùn"},
      {"一模一样", "yī mú yī yàng"},
      {"情不自禁", "qíng bù zì jīn"},
      {"取而代之", "qǔ ér dài zhī"},
      {"了如指掌", "liǎo rú zhǐ zhǎng"},
      {"惊心动魄", "jīng xīn dòng pò"},
      {"不破不立", "bù pò bù lì"},
      {"勤学苦练", "qín xué kǔ liàn"},
      {"泪如雨下", "lèi rú yǔ xià"},
      {"大开眼界", "dà kāi yǎn jiè"},
      {"不打不成相识", "bù dǎ bù chéng xiāng shí"},
      {"打开天窗说亮话", "dǎ kāi tiān chuāng shuō liàng huà"},
      {"佛头加秽", "fó tóu jiā huì"},
      {"水至清则无鱼", "shuǐ zhì qīng zé wú yú"},
      {"走为上计", "zǒu wéi shàng jì"},
      {"成家立业", "chéng jiā lì yè"},
      {"尺短寸长", "chǐ duǎn cùn cháng"},
      {"愁眉不展", "chóu méi bù zhǎn"},
      {"缠绵悱恻", "chán mián fěi cè"},
      {"长生不死", "cháng shēng bù sǐ"},
      {"大步流星", "dà bù liú xīng"},
      {"地动山摇", "dì dòng shān yáo"},
      {"独出心裁", "dú chū xīn cái"},
      {"恶性循环", "è xìng xún huán"},
      {"风土人情", "fēng tǔ rén qíng"},
      {"风云变幻", "fēng yún biàn huàn"},
      {"贩夫走卒", "fàn fū zǒu zú"},
      {"放长线钓大鱼", "fàng cháng xiàn diào dà yú"},
      {"单枪匹马", "dān qiāng pǐ mǎ"},
      {"耳濡目染", "ěr rú mù rǎn"},
      {"帝王将相", "dì wáng jiàng xiàng"},
      {"春秋笔法", "chūn qiū bǐ fǎ"},
      {"请君入瓮", "qǐng jūn rù wèng"},
      {"夸父逐日", "kuā fù zhú rì"},
      {"风行一时", "fēng xíng yī shí"},
      {"各人自扫门前雪，莫管他人瓦上霜", "gè rén zì sǎo mén qián xuě，mò guǎn tā rén wǎ shàng shuāng"},
  };
  for (const auto& c : kCases) {
    const std::string idiom = *codec::Utf8ToGb18030(c.idiom);
    DbQuery(2, idiom, 3);
    int32_t record = DbFindNext();
    while (record != 0 && DbGetField(2) != idiom) record = DbFindNext();
    ASSERT_NE(record, 0) << c.idiom;
    EXPECT_EQ(Utf8(DbGetField(3)), c.pinyin) << c.idiom;
    const std::string toneless = idioms::PinyinWithoutTones(c.pinyin);
    EXPECT_EQ(Utf8(DbGetField(7)), toneless) << c.idiom;
    const std::string initials = idioms::PinyinInitials(toneless);
    EXPECT_EQ(DbGetField(8), initials) << c.idiom;
    EXPECT_EQ(initials.size(), idioms::CountChineseCharacters(c.idiom)) << c.idiom;
    bool found = false;
    DbQuery(8, initials, 3);
    for (int32_t hit = DbFindNext(); hit != 0 && !found; hit = DbFindNext()) found = hit == record;
    EXPECT_TRUE(found) << c.idiom << " by " << initials;
  }
}

TEST_F(FullDataImportTest, CsvAndTsvAreToldApartAndGiveTheSameFile) {
  EXPECT_EQ(ImportAndOpen("chinese-idioms-12976.txt", dir_.File("from-csv.vrn")).format, tools::IdiomSourceFormat::kCsv);
  EXPECT_EQ(ImportAndOpen("idioms.tsv", dir_.File("from-tsv.vrn")).format, tools::IdiomSourceFormat::kTsv);
  EXPECT_EQ(testing_support::ReadFile(dir_.File("from-csv.vrn")), testing_support::ReadFile(dir_.File("from-tsv.vrn")));
}

}  // namespace
