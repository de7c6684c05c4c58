// SPDX-License-Identifier: Apache-2.0
// The syllable of a character comes from the idiom's own toneless pinyin,
// which holds one syllable for each character, so a character with two
// readings is read as this idiom reads it.
#include "app/idiom_chain.hpp"

#include <utility>

#include "app/idiom_pattern.hpp"
#include "app/search.hpp"
#include "idioms/fields.hpp"
#include "pattern_search.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

namespace {

// A character that a chain can go on from: a double-byte or four-byte one
// outside GBK's rows of symbols and punctuation (A1 to A9).
bool IsChineseCharacter(std::string_view c) {
  const auto lead = static_cast<unsigned char>(c.empty() ? 0 : c[0]);
  return c.size() > 1 && (lead < 0xA1 || lead > 0xA9);
}

// The first and last Chinese characters of idiom; empty when it has none.
std::pair<std::string_view, std::string_view> Ends(std::string_view idiom) {
  std::string_view first;
  std::string_view last;
  while (!idiom.empty()) {
    const std::string_view c = idiom.substr(0, CharacterLengthAt(idiom));
    if (IsChineseCharacter(c)) {
      if (first.empty()) first = c;
      last = c;
    }
    idiom.remove_prefix(c.size());
  }
  return {first, last};
}

bool IsPinyinLetter(char c) { return c >= 'a' && c <= 'z'; }

// The first and last runs of letters of a toneless pinyin.
std::pair<std::string, std::string> EndSyllables(std::string_view pinyin) {
  std::vector<std::string> runs;
  std::string run;
  for (size_t i = 0; i <= pinyin.size(); ++i) {
    if (i < pinyin.size() && IsPinyinLetter(pinyin[i])) {
      run += pinyin[i];
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (runs.empty()) return {};
  return {runs.front(), runs.back()};
}

}  // namespace

std::string ChainPattern(std::string_view idiom) {
  const std::string_view last = Ends(idiom).second;
  return last.empty() ? std::string() : std::string(last) + "*";
}

void FollowChain(View& view, CompanionView& window, int32_t record) {
  if (record < 1 || record > DbRecordCount()) return;
  DbSelectRecord(record);
  const std::string pattern = ChainPattern(DbGetField(idiom_fields::kIdiom));
  if (pattern.empty()) return;
  window.SetSearchMode(false);
  view.SetSearchText(pattern);
  RunSearch(view);
}

std::vector<int32_t> SoundChainRecords(int32_t record) {
  if (record < 1 || record > DbRecordCount()) return {};
  DbSelectRecord(record);
  const std::string idiom = DbGetField(idiom_fields::kIdiom);
  const std::string_view last = Ends(idiom).second;
  const std::string syllable = EndSyllables(DbGetField(idiom_fields::kTonelessPinyin)).second;
  if (last.empty() || syllable.empty()) return {};
  std::vector<std::pair<size_t, int32_t>> found;
  DbQuery(idiom_fields::kTonelessPinyin, syllable, kDbFoldCase | kDbContains);
  for (int32_t hit = DbFindNext(); hit != 0; hit = DbFindNext()) {
    if (EndSyllables(DbGetField(idiom_fields::kTonelessPinyin)).first != syllable) continue;
    const std::string other = DbGetField(idiom_fields::kIdiom);
    const std::string_view first = Ends(other).first;
    if (!first.empty() && first != last) found.emplace_back(CountCharacters(other), hit);
  }
  return ShortestFirst(std::move(found));
}

}  // namespace dictionary
