// SPDX-License-Identifier: Apache-2.0
// The table is generated at build time from data/pinyin-mends.tsv and
// sorted here once into a map by idiom; an idiom may have several rows
// (several readings in the data), each mended or not on its own.
#include "tools/pinyin_mends.hpp"

#include <map>
#include <utility>

#include "idioms/pinyin.hpp"

namespace tools {

namespace {

struct Mend {
  std::string_view idiom;
  std::string_view dataPinyin;
  std::string_view mendedPinyin;
};

constexpr Mend kMends[] = {
#include "pinyin_mends.inc"
};

using MendMap = std::map<std::pair<std::string_view, std::string>, std::string_view, std::less<>>;

const MendMap& Mends() {
  static const MendMap mends = [] {
    MendMap map;
    for (const Mend& mend : kMends) {
      map.emplace(std::pair(mend.idiom, idioms::NormalizePinyinSpacing(mend.dataPinyin)), mend.mendedPinyin);
    }
    return map;
  }();
  return mends;
}

}  // namespace

std::optional<std::string_view> MendedPinyin(std::string_view idiom, std::string_view pinyin) {
  const auto found = Mends().find(std::pair(idiom, std::string(pinyin)));
  if (found == Mends().end()) return std::nullopt;
  return found->second;
}

size_t PinyinMendCount() { return std::size(kMends); }

}  // namespace tools
