// SPDX-License-Identifier: Apache-2.0
// The syllable table is the standard table of pinyin finals by initial,
// sorted so that a lookup is a binary search. A run of letters is split by
// dynamic programming over its positions, trying longer syllables first, so
// that a run splits the way a reader divides it ("xian" stays one syllable
// where a longer choice fits); the runs are then combined to the wanted count.
// No table is larger than the text times the count wanted, which is never
// more than the text's letters.
#include "idioms/syllables.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "idioms/utf8.hpp"

namespace idioms {

namespace {

constexpr std::string_view kSyllables[] = {
    "a",      "ai",    "an",    "ang",   "ao",    "ba",    "bai",    "ban",    "bang",  "bao",   "bei",   "ben",
    "beng",   "bi",    "bian",  "biao",  "bie",   "bin",   "bing",   "bo",     "bu",    "ca",    "cai",   "can",
    "cang",   "cao",   "ce",    "cei",   "cen",   "ceng",  "cha",    "chai",   "chan",  "chang", "chao",  "che",
    "chen",   "cheng", "chi",   "chong", "chou",  "chu",   "chua",   "chuai",  "chuan", "chuang", "chui", "chun",
    "chuo",   "ci",    "cong",  "cou",   "cu",    "cuan",  "cui",    "cun",    "cuo",   "da",    "dai",   "dan",
    "dang",   "dao",   "de",    "dei",   "den",   "deng",  "di",     "dia",    "dian",  "diao",  "die",   "ding",
    "diu",    "dong",  "dou",   "du",    "duan",  "dui",   "dun",    "duo",    "e",     "ei",    "en",    "eng",
    "er",     "fa",    "fan",   "fang",  "fei",   "fen",   "feng",   "fo",     "fou",   "fu",    "ga",    "gai",
    "gan",    "gang",  "gao",   "ge",    "gei",   "gen",   "geng",   "gong",   "gou",   "gu",    "gua",   "guai",
    "guan",   "guang", "gui",   "gun",   "guo",   "ha",    "hai",    "han",    "hang",  "hao",   "he",    "hei",
    "hen",    "heng",  "hong",  "hou",   "hu",    "hua",   "huai",   "huan",   "huang", "hui",   "hun",   "huo",
    "ji",     "jia",   "jian",  "jiang", "jiao",  "jie",   "jin",    "jing",   "jiong", "jiu",   "ju",    "juan",
    "jue",    "jun",   "ka",    "kai",   "kan",   "kang",  "kao",    "ke",     "kei",   "ken",   "keng",  "kong",
    "kou",    "ku",    "kua",   "kuai",  "kuan",  "kuang", "kui",    "kun",    "kuo",   "la",    "lai",   "lan",
    "lang",   "lao",   "le",    "lei",   "leng",  "li",    "lia",    "lian",   "liang", "liao",  "lie",   "lin",
    "ling",   "liu",   "lo",    "long",  "lou",   "lu",    "luan",   "lun",    "luo",   "lv",    "lve",   "ma",
    "mai",    "man",   "mang",  "mao",   "me",    "mei",   "men",    "meng",   "mi",    "mian",  "miao",  "mie",
    "min",    "ming",  "miu",   "mo",    "mou",   "mu",    "na",     "nai",    "nan",   "nang",  "nao",   "ne",
    "nei",    "nen",   "neng",  "ni",    "nian",  "niang", "niao",   "nie",    "nin",   "ning",  "niu",   "nong",
    "nou",    "nu",    "nuan",  "nun",   "nuo",   "nv",    "nve",    "o",      "ou",    "pa",    "pai",   "pan",
    "pang",   "pao",   "pei",   "pen",   "peng",  "pi",    "pian",   "piao",   "pie",   "pin",   "ping",  "po",
    "pou",    "pu",    "qi",    "qia",   "qian",  "qiang", "qiao",   "qie",    "qin",   "qing",  "qiong", "qiu",
    "qu",     "quan",  "que",   "qun",   "ran",   "rang",  "rao",    "re",     "ren",   "reng",  "ri",    "rong",
    "rou",    "ru",    "rua",   "ruan",  "rui",   "run",   "ruo",    "sa",     "sai",   "san",   "sang",  "sao",
    "se",     "sen",   "seng",  "sha",   "shai",  "shan",  "shang",  "shao",   "she",   "shei",  "shen",  "sheng",
    "shi",    "shou",  "shu",   "shua",  "shuai", "shuan", "shuang", "shui",   "shun",  "shuo",  "si",    "song",
    "sou",    "su",    "suan",  "sui",   "sun",   "suo",   "ta",     "tai",    "tan",   "tang",  "tao",   "te",
    "tei",    "teng",  "ti",    "tian",  "tiao",  "tie",   "ting",   "tong",   "tou",   "tu",    "tuan",  "tui",
    "tun",    "tuo",   "wa",    "wai",   "wan",   "wang",  "wei",    "wen",    "weng",  "wo",    "wu",    "xi",
    "xia",    "xian",  "xiang", "xiao",  "xie",   "xin",   "xing",   "xiong",  "xiu",   "xu",    "xuan",  "xue",
    "xun",    "ya",    "yan",   "yang",  "yao",   "ye",    "yi",     "yin",    "ying",  "yo",    "yong",  "you",
    "yu",     "yuan",  "yue",   "yun",   "za",    "zai",   "zan",    "zang",   "zao",   "ze",    "zei",   "zen",
    "zeng",   "zha",   "zhai",  "zhan",  "zhang", "zhao",  "zhe",    "zhei",   "zhen",  "zheng", "zhi",   "zhong",
    "zhou",   "zhu",   "zhua",  "zhuai", "zhuan", "zhuang", "zhui",  "zhun",   "zhuo",  "zi",    "zong",  "zou",
    "zu",     "zuan",  "zui",   "zun",   "zuo",
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The splits of one run of letters into at most most syllables: for each
// such count that the run can split into, one split (syllables one space
// apart). The work is the run's length times most.
std::vector<std::optional<std::string>> SplitsOfRun(std::string_view run, size_t most) {
  most = std::min(most, run.size());
  // via[end][count]: the start of the last syllable of a split of run[0, end)
  // into count syllables, or npos when there is none.
  constexpr size_t kNone = std::string_view::npos;
  std::vector<std::vector<size_t>> via(run.size() + 1, std::vector<size_t>(most + 1, kNone));
  via[0][0] = 0;
  for (size_t start = 0; start < run.size(); ++start) {
    for (size_t length = std::min(kLongestPinyinSyllable, run.size() - start); length > 0; --length) {
      if (!IsPinyinSyllable(run.substr(start, length))) continue;
      for (size_t count = 0; count < most; ++count) {
        if (via[start][count] != kNone && via[start + length][count + 1] == kNone) {
          via[start + length][count + 1] = start;
        }
      }
    }
  }
  std::vector<std::optional<std::string>> splits(most + 1);
  for (size_t count = 1; count <= most; ++count) {
    if (via[run.size()][count] == kNone) continue;
    std::string split;
    for (size_t end = run.size(), left = count; left > 0; --left) {
      const size_t start = via[end][left];
      split.insert(0, (left > 1 ? " " : "") + std::string(run.substr(start, end - start)));
      end = start;
    }
    splits[count] = std::move(split);
  }
  return splits;
}

struct Run {
  size_t begin;
  size_t end;
};

std::vector<Run> LetterRuns(std::string_view text) {
  std::vector<Run> runs;
  for (size_t i = 0; i < text.size();) {
    if (!IsLetter(text[i])) {
      ++i;
      continue;
    }
    const size_t begin = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    runs.push_back({begin, i});
  }
  return runs;
}

}  // namespace

bool IsPinyinSyllable(std::string_view toneless) {
  return std::binary_search(std::begin(kSyllables), std::end(kSyllables), toneless);
}

bool IsPinyinSyllablePrefix(std::string_view toneless) {
  const auto* next = std::lower_bound(std::begin(kSyllables), std::end(kSyllables), toneless);
  return !toneless.empty() && next != std::end(kSyllables) && next->starts_with(toneless);
}

size_t CountLetterRuns(std::string_view toneless) { return LetterRuns(toneless).size(); }

std::optional<std::string> SplitIntoSyllables(std::string_view toneless, size_t syllables) {
  const std::vector<Run> runs = LetterRuns(toneless);
  // Every syllable takes a letter, and every run one syllable at least.
  size_t letterCount = 0;
  for (const Run& run : runs) letterCount += run.end - run.begin;
  if (syllables > letterCount || syllables < runs.size()) return std::nullopt;
  // The ways each run may be written: whole, or split when it is no syllable.
  std::vector<std::vector<std::optional<std::string>>> ways;
  for (const Run& run : runs) {
    const std::string_view letters = toneless.substr(run.begin, run.end - run.begin);
    if (IsPinyinSyllable(letters)) {
      ways.push_back({std::nullopt, std::string(letters)});
      continue;
    }
    // The other runs take one syllable each at least.
    ways.push_back(SplitsOfRun(letters, syllables - runs.size() + 1));
    if (!ways.back()[1]) ways.back()[1] = std::string(letters);
  }
  // chosen[r][total]: the count of run r-1 in a choice of counts for runs
  // 0..r-1 that add up to total, or 0 when there is none.
  std::vector<std::vector<size_t>> chosen(runs.size() + 1, std::vector<size_t>(syllables + 1, 0));
  std::vector<std::vector<bool>> reached(runs.size() + 1, std::vector<bool>(syllables + 1, false));
  reached[0][0] = true;
  for (size_t r = 0; r < runs.size(); ++r) {
    for (size_t total = 0; total <= syllables; ++total) {
      if (!reached[r][total]) continue;
      for (size_t count = 1; count < ways[r].size() && total + count <= syllables; ++count) {
        if (!ways[r][count] || reached[r + 1][total + count]) continue;
        reached[r + 1][total + count] = true;
        chosen[r + 1][total + count] = count;
      }
    }
  }
  if (!reached[runs.size()][syllables]) return std::nullopt;
  std::string out(toneless);
  for (size_t r = runs.size(), total = syllables; r > 0; --r) {
    const size_t count = chosen[r][total];
    out.replace(runs[r - 1].begin, runs[r - 1].end - runs[r - 1].begin, *ways[r - 1][count]);
    total -= count;
  }
  return out;
}

size_t CountChineseCharacters(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = Utf8SequenceLength(lead);
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if ((code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
        (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x3FFFF) || code == 0x3007) {
      ++count;
    }
    i += length;
  }
  return count;
}

}  // namespace idioms
