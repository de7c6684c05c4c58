// SPDX-License-Identifier: Apache-2.0
// The pinyin mends and the English of the import, on small fixtures: a mend
// applies to its exact upstream row and to no other, what it mends reaches
// the keys and the initials, run-together syllables are shown apart, and
// English comes from the data's own column or from a CC-CEDICT file, with
// classifiers left out and variant pointers followed.
#include <gtest/gtest.h>

#include "codec/gb18030.hpp"
#include "console/user_error.hpp"
#include "idioms/pinyin.hpp"
#include "temp_files.hpp"
#include "tools/cedict_english.hpp"
#include "tools/idiom_rows.hpp"
#include "tools/pinyin_mends.hpp"

namespace {

using tools::IdiomSourceFormat;

std::string Utf8(const std::string& gb) { return *codec::Gb18030ToUtf8(gb); }

// The fields of an entry by their place after the number field.
enum Field { kIdiom, kPinyin, kExplanation, kSource, kExample, kToneless, kInitials, kEnglish };

TEST(PinyinMendsTest, AMendAppliesOnlyToItsExactUpstreamRow) {
  const struct {
    const char* row;
    const char* pinyin;
    const char* toneless;
    const char* initials;
  } kCases[] = {
      // The upstream rows, spaced as the CSV spaces them: mended.
      {"一帆风顺\tyī  fán  fēng  shùn\t\t\t\tyffs", "yī fān fēng shùn", "yi fan feng shun", "yffs"},
      {"泪如雨下\tlèi rú quán yǒng\t\t\t\tlryx", "lèi rú yǔ xià", "lei ru yu xia", "lryx"},
      {"不打不成相识\tbù dǎ bù xiāng shí\t\t\t\tbdbs", "bù dǎ bù chéng xiāng shí", "bu da bu cheng xiang shi",
       "bdbcxs"},
      {"勤学苦练\tqín xué kǔ zh\t\t\t\tqxkl", "qín xué kǔ liàn", "qin xue ku lian", "qxkl"},
      // Another pinyin for the same idiom, or another idiom with that
      // pinyin: left as it is.
      {"一帆风顺\tyī fān fēng shùn\t\t\t\tyffs", "yī fān fēng shùn", "yi fan feng shun", "yffs"},
      {"一帆风顺\tyí fán fēng shùn\t\t\t\tyffs", "yí fán fēng shùn", "yi fan feng shun", "yffs"},
      {"一帆风顺了\tyī fán fēng shùn\t\t\t\tyffs", "yī fán fēng shùn", "yi fan feng shun", "yffs"},
  };
  std::string tsv;
  for (const auto& c : kCases) tsv += std::string(c.row) + "\n";
  const tools::IdiomRows rows = tools::ParseIdiomRows(tsv, IdiomSourceFormat::kTsv);
  ASSERT_EQ(rows.entries.size(), std::size(kCases));
  EXPECT_EQ(rows.mended, 4u);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const auto& fields = rows.entries[i].fields;
    EXPECT_EQ(Utf8(fields[kPinyin]), kCases[i].pinyin) << kCases[i].row;
    EXPECT_EQ(Utf8(fields[kToneless]), kCases[i].toneless) << kCases[i].row;
    EXPECT_EQ(Utf8(fields[kInitials]), kCases[i].initials) << kCases[i].row;
  }
  EXPECT_FALSE(tools::MendedPinyin("一帆风顺", "yī fān fēng shùn"));
  EXPECT_GT(tools::PinyinMendCount(), 400u);
}

TEST(PinyinMendsTest, SyllablesRunTogetherAreShownApart) {
  const tools::IdiomRows rows = tools::ParseIdiomRows(
      "各人自扫门前雪，莫管他人瓦上霜\tgèrénzìsǎoménqiánxuě，mòguǎntārénwǎshàngshuāng\t\t\t\tgrzs\n"
      "只许州官放火\tzhǐ xǔ zhōuguān fàng huǒ\t\t\t\tzxzgfh\n",
      IdiomSourceFormat::kTsv);
  ASSERT_EQ(rows.entries.size(), 2u);
  EXPECT_EQ(Utf8(rows.entries[0].fields[kPinyin]),
            "gè rén zì sǎo mén qián xuě，mò guǎn tā rén wǎ shàng shuāng");
  EXPECT_EQ(Utf8(rows.entries[1].fields[kPinyin]), "zhǐ xǔ zhōu guān fàng huǒ");
  // Spacing follows the toneless reading only where both hold the same letters.
  EXPECT_EQ(idioms::SpacedLike("lǜlǚ", "lv lv"), "lǜ lǚ");
  EXPECT_EQ(idioms::SpacedLike("huàshé", "hua she tian"), "huàshé");
  EXPECT_EQ(idioms::SpacedLike("huàshé", "hua shi"), "huàshé");
}

TEST(EnglishImportTest, TheSeventhColumnHoldsSensesPartedBySlashes) {
  const tools::IdiomRows rows = tools::ParseIdiomRows(
      "画蛇添足\thuà shé tiān zú\t释义\t\t\thstz\t to draw legs on a snake / to spoil a thing by overdoing it /\n"
      "守株待兔\tshǒu zhū dài tù\t释义\t\t\tszdt\t\n",
      IdiomSourceFormat::kTsv);
  EXPECT_TRUE(rows.english);
  ASSERT_EQ(rows.entries.size(), 2u);
  EXPECT_EQ(Utf8(rows.entries[0].fields[kEnglish]), "to draw legs on a snake\r\nto spoil a thing by overdoing it");
  EXPECT_EQ(rows.entries[1].fields[kEnglish], "");
  EXPECT_EQ(Utf8(rows.entries[0].fields[kInitials]), "hstz");

  const tools::IdiomRows six = tools::ParseIdiomRows("守株待兔\tshǒu zhū dài tù\t释义\t\t\tszdt\n", IdiomSourceFormat::kTsv);
  EXPECT_FALSE(six.english);
  ASSERT_EQ(six.entries.size(), 1u);
  EXPECT_EQ(six.entries[0].fields[kEnglish], "");
}

TEST(EnglishImportTest, CedictSensesByTheSimplifiedFormWithVariantsFollowed) {
  testing_support::TempDir dir;
  const std::string file = dir.File("cedict.u8");
  testing_support::WriteFile(file,
                             "# CC-CEDICT\n"
                             "#! format=ts\n"
                             "一帆風順 一帆风顺 [yi1 fan1 feng1 shun4] /smooth sailing (idiom)/CL:次[ci4]/to go well/\n"
                             "一筆抹殺 一笔抹杀 [yi1 bi3 mo3 sha1] /to write off at a stroke/\n"
                             "一筆抹煞 一笔抹煞 [yi1 bi3 mo3 sha1] /variant of 一筆抹殺|一笔抹杀[yi1 bi3 mo3 sha1]/\n"
                             "前車之鑒 前车之鉴 [qian2 che1 zhi1 jian4] /variant of 前車之鑑|前车之鉴[qian2 che1 zhi1 jian4]/\n"
                             "前車之鑑 前车之鉴 [qian2 che1 zhi1 jian4] /lessons from the past/\n"
                             "元元本本 元元本本 [yuan2 yuan2 ben3 ben3] /variant of 原原本本[yuan2 yuan2 ben3 ben3]/\n"
                             "a broken line without brackets\r\n");
  // 一笔抹杀, the target of 一笔抹煞's pointer, is not asked for but kept.
  const tools::CedictEnglish cedict(file, {"一帆风顺", "一帆風順", "一笔抹煞", "前车之鉴", "元元本本", "画蛇添足"});
  EXPECT_EQ(cedict.EntryCount(), 6u);
  EXPECT_EQ(cedict.MalformedLines(), 1u);
  const struct {
    const char* idiom;
    std::vector<std::string> senses;
  } kCases[] = {
      {"一帆风顺", {"smooth sailing (idiom)", "to go well"}},
      {"一帆風順", {}},  // by the simplified form only
      {"一笔抹煞", {"to write off at a stroke"}},
      {"一笔抹杀", {"to write off at a stroke"}},
      // Its own entry points to its other traditional form: the senses once.
      {"前车之鉴", {"lessons from the past"}},
      // A pointer to an entry the file lacks stays as it is.
      {"元元本本", {"variant of 原原本本[yuan2 yuan2 ben3 ben3]"}},
      {"画蛇添足", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(cedict.SensesOf(c.idiom), c.senses) << c.idiom;

  testing_support::WriteFile(dir.File("empty.u8"), "# nothing but comments\n");
  EXPECT_THROW(tools::CedictEnglish(dir.File("empty.u8"), {}), console::UserError);
  EXPECT_THROW(tools::CedictEnglish(dir.File("missing.u8"), {}), console::UserError);
}

}  // namespace
