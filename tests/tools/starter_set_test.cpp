// SPDX-License-Identifier: Apache-2.0
// The starter set data/starter.tsv and its notes data/starter-notes.tsv: each
// idiom once, initials that follow the pinyin, notes that are well formed;
// and, with the full data set in $CHENGYU_DATA, every idiom a known one (or a
// noted form of one) whose pinyin agrees with the data set's or carries a
// note saying why ours is kept; every idiom's English, written for this
// project, gives the literal picture and the meaning, and, with CC-CEDICT
// in $CHENGYU_DATA, holds none of its senses of 20 characters or more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/gb18030.hpp"
#include "temp_files.hpp"
#include "tools/idiom_rows.hpp"

namespace {

const std::string kStarter = STARTER_DATA_DIR "/starter.tsv";
const std::string kNotes = STARTER_DATA_DIR "/starter-notes.tsv";
constexpr double kLeastPinyinAgreement = 0.98;

std::string Utf8(const std::string& gb) { return *codec::Gb18030ToUtf8(gb); }

// One entry of an idiom file as UTF-8 texts.
struct Idiom {
  std::string idiom;
  std::string toneless;  // the pinyin without tone marks, as the import makes it
  std::string initials;  // as the import derives them from the pinyin
  std::string givenInitials;
  std::string english;  // one sense a line
};

std::vector<Idiom> ReadIdioms(const std::string& file, tools::IdiomSourceFormat format) {
  const tools::IdiomRows rows = tools::ReadIdiomFile(file, format);
  for (const tools::SkippedRow& skipped : rows.skipped) {
    ADD_FAILURE() << file << ":" << skipped.line << ": " << skipped.reason;
  }
  std::vector<Idiom> idioms;
  for (const tools::IdiomEntry& entry : rows.entries) {
    idioms.push_back(
        {Utf8(entry.fields[0]), Utf8(entry.fields[5]), Utf8(entry.fields[6]), entry.givenInitials, Utf8(entry.fields[7])});
  }
  return idioms;
}

// The syllables of a toneless pinyin, one space apart: punctuation such as a
// comma inside the idiom and the spacing around it do not count.
std::string Syllables(const std::string& toneless) {
  std::string syllables;
  bool inSyllable = false;
  for (const char c : toneless) {
    const bool letter = c >= 'a' && c <= 'z';
    if (letter && !inSyllable && !syllables.empty()) syllables += ' ';
    if (letter) syllables += c;
    inSyllable = letter;
  }
  return syllables;
}

struct Note {
  std::string kind;  // "variant" or "pinyin"
  std::string dataSetForm;
  std::string text;
};

// The notes by idiom and kind. Fails the test on a malformed line.
std::map<std::pair<std::string, std::string>, Note> ReadNotes(const std::set<std::string>& starterIdioms) {
  std::istringstream in(testing_support::ReadFile(kNotes));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "idiom\tkind\tdata_set_form\tnote") << kNotes << " has no header line";
  std::map<std::pair<std::string, std::string>, Note> notes;
  for (int number = 2; std::getline(in, line); ++number) {
    const std::string where = kNotes + ":" + std::to_string(number) + ": ";
    std::vector<std::string> columns;
    std::istringstream fields(line);
    for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
    if (line.ends_with('\t')) columns.emplace_back();
    if (columns.size() != 4) {
      ADD_FAILURE() << where << "a note has 4 tab-separated columns";
      continue;
    }
    const std::string& idiom = columns[0];
    const Note note{columns[1], columns[2], columns[3]};
    EXPECT_TRUE(starterIdioms.contains(idiom)) << where << idiom << " is not in the starter set";
    if (note.kind == "variant") {
      EXPECT_FALSE(note.dataSetForm.empty()) << where << "a variant note names the data set's form";
    } else if (note.kind == "pinyin") {
      EXPECT_FALSE(note.text.empty()) << where << "a pinyin note says why ours is kept";
    } else {
      ADD_FAILURE() << where << "the kind is variant or pinyin, not '" << note.kind << "'";
    }
    EXPECT_TRUE(notes.emplace(std::make_pair(idiom, note.kind), note).second) << where << "a second note";
  }
  return notes;
}

TEST(StarterSetTest, EachIdiomOnceWithTheInitialsOfItsPinyinAndWellFormedNotes) {
  const std::vector<Idiom> starter = ReadIdioms(kStarter, tools::IdiomSourceFormat::kTsv);
  ASSERT_FALSE(starter.empty());
  std::set<std::string> idioms;
  for (const Idiom& entry : starter) {
    EXPECT_TRUE(idioms.insert(entry.idiom).second) << entry.idiom << " is in the starter set twice";
    EXPECT_EQ(entry.givenInitials, entry.initials) << entry.idiom;
  }
  ReadNotes(idioms);
}

TEST(StarterSetTest, EveryIdiomIsKnownAndItsPinyinAgreesWithTheDataSet) {
  const char* data = std::getenv("CHENGYU_DATA");
  if (data == nullptr || *data == '\0') GTEST_SKIP() << "CHENGYU_DATA is not set; the starter set is not compared.";
  std::map<std::string, std::set<std::string>> dataSet;  // idiom -> syllables of each of its readings
  for (const Idiom& entry :
       ReadIdioms(std::string(data) + "/chinese-idioms-12976.txt", tools::IdiomSourceFormat::kCsv)) {
    dataSet[entry.idiom].insert(Syllables(entry.toneless));
  }
  const std::vector<Idiom> starter = ReadIdioms(kStarter, tools::IdiomSourceFormat::kTsv);
  ASSERT_FALSE(starter.empty());
  std::set<std::string> idioms;
  for (const Idiom& entry : starter) idioms.insert(entry.idiom);
  const auto notes = ReadNotes(idioms);
  const auto noteOf = [&notes](const std::string& idiom, const char* kind) -> const Note* {
    const auto found = notes.find({idiom, kind});
    return found == notes.end() ? nullptr : &found->second;
  };

  size_t agree = 0;
  std::string disagreements;
  std::string unnoted;
  for (const Idiom& entry : starter) {
    std::set<std::string> readings;
    if (const auto found = dataSet.find(entry.idiom); found != dataSet.end()) readings = found->second;
    if (const Note* variant = noteOf(entry.idiom, "variant")) {
      const auto found = dataSet.find(variant->dataSetForm);
      if (found == dataSet.end()) {
        ADD_FAILURE() << entry.idiom << ": its noted form " << variant->dataSetForm << " is not in the data set";
      } else {
        readings.insert(found->second.begin(), found->second.end());
      }
    }
    if (readings.empty()) {
      ADD_FAILURE() << entry.idiom << " is not in the data set, and no variant note names a form of it that is";
      continue;
    }
    const Note* pinyinNote = noteOf(entry.idiom, "pinyin");
    const std::string ours = Syllables(entry.toneless);
    if (readings.contains(ours)) {
      ++agree;
      EXPECT_EQ(pinyinNote, nullptr) << entry.idiom << " has a pinyin note, but its pinyin agrees with the data set";
      continue;
    }
    std::string theirs;
    for (const std::string& reading : readings) theirs += (theirs.empty() ? "" : " | ") + reading;
    const std::string line = "  " + entry.idiom + "\tours: " + ours + "\tdata set: " + theirs + "\n";
    disagreements += line;
    if (pinyinNote == nullptr) unnoted += line;
  }
  std::cout << "[ INFO     ] " << agree << " of " << starter.size()
            << " starter idioms agree with the data set's pinyin; they differ in:\n"
            << disagreements;
  EXPECT_GE(static_cast<double>(agree), kLeastPinyinAgreement * static_cast<double>(starter.size()));
  EXPECT_EQ(unnoted, "") << "pinyin that differs from the data set's and has no note in " << kNotes;
}

TEST(StarterSetTest, EveryIdiomHasEnglishOfItsOwnWithThePictureAndTheMeaning) {
  for (const Idiom& entry : ReadIdioms(kStarter, tools::IdiomSourceFormat::kTsv)) {
    EXPECT_NE(entry.english.find("\r\n"), std::string::npos)
        << entry.idiom << ": its English gives the picture and the meaning as two senses: " << entry.english;
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

TEST(StarterSetTest, NoEnglishHoldsACedictSense) {
  const char* data = std::getenv("CHENGYU_DATA");
  if (data == nullptr || *data == '\0') GTEST_SKIP() << "CHENGYU_DATA is not set; CC-CEDICT is not compared.";
  // Every sense of 20 characters or more, and every part of one between
  // semicolons, by its first 20 characters.
  constexpr size_t kShortest = 20;
  std::multimap<std::string, std::string> senses;
  std::ifstream cedict(std::string(data) + "/cedict_ts.u8");
  ASSERT_TRUE(cedict) << "no cedict_ts.u8 in " << data;
  for (std::string line; std::getline(cedict, line);) {
    const size_t start = line.find(" /");
    if (line.starts_with('#') || start == std::string::npos) continue;
    std::istringstream parts(line.substr(start + 2));
    for (std::string sense; std::getline(parts, sense, '/');) {
      std::istringstream pieces(sense);
      std::vector<std::string> all{sense};
      for (std::string piece; std::getline(pieces, piece, ';');) all.push_back(piece);
      for (std::string text : all) {
        text = Lower(text);
        while (text.starts_with(' ')) text.erase(0, 1);
        while (text.ends_with(' ')) text.pop_back();
        if (text.size() >= kShortest) senses.emplace(text.substr(0, kShortest), text);
      }
    }
  }
  ASSERT_GT(senses.size(), 50000u);
  std::string found;
  for (const Idiom& entry : ReadIdioms(kStarter, tools::IdiomSourceFormat::kTsv)) {
    const std::string english = Lower(entry.english);
    for (size_t at = 0; at + kShortest <= english.size(); ++at) {
      const auto [first, last] = senses.equal_range(english.substr(at, kShortest));
      for (auto it = first; it != last; ++it) {
        if (english.compare(at, it->second.size(), it->second) == 0) found += entry.idiom + ": " + it->second + "\n";
      }
    }
  }
  EXPECT_EQ(found, "") << "English in " << kStarter << " that CC-CEDICT has word for word";
}

}  // namespace
