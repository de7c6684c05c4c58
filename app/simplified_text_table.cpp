// SPDX-License-Identifier: Apache-2.0
// SimplifiedText through a table of single characters generated at build
// time from OpenCC's own TSCharacters dictionary (cmake/t2s_table.cmake):
// each traditional character becomes OpenCC's first simplified form. OpenCC's
// phrase dictionary is left out, so a few phrases whose characters convert
// differently together keep the character-by-character result.
#include <algorithm>
#include <optional>

#include "codec/gb18030.hpp"
#include "idioms/utf8.hpp"
#include "simplified_text.hpp"

namespace dictionary {

namespace {

struct Conversion {
  std::string_view traditional;  // one character, UTF-8
  std::string_view simplified;
};

// Sorted by the bytes of the traditional character.
constexpr Conversion kConversions[] = {
#include "t2s_characters.inc"
};

}  // namespace

std::string SimplifiedText(std::string_view gbk) {
  const std::optional<std::string> utf8 = codec::Gb18030ToUtf8(gbk);
  if (!utf8) return std::string(gbk);
  std::string simplified;
  for (size_t at = 0; at < utf8->size();) {
    const std::string_view character =
        std::string_view(*utf8).substr(at, idioms::Utf8SequenceLength(static_cast<unsigned char>((*utf8)[at])));
    at += character.size();
    const auto found = std::lower_bound(std::begin(kConversions), std::end(kConversions), character,
                                        [](const Conversion& c, std::string_view key) { return c.traditional < key; });
    const bool known = found != std::end(kConversions) && found->traditional == character;
    simplified += known ? found->simplified : character;
  }
  const std::optional<std::string> out = codec::Utf8ToGb18030(simplified);
  return out ? *out : std::string(gbk);
}

}  // namespace dictionary
