// SPDX-License-Identifier: Apache-2.0
// SimplifiedText through the OpenCC library and its t2s configuration, which
// converts phrases first and then single characters. The converter is opened
// once, on first use; if it cannot be opened the text stays as it is.
#include <opencc.h>

#include <optional>

#include "codec/gb18030.hpp"
#include "simplified_text.hpp"

namespace dictionary {

namespace {

// The t2s converter, or nullopt when OpenCC cannot open it.
std::optional<opencc_t> Converter() {
  static const std::optional<opencc_t> converter = []() -> std::optional<opencc_t> {
    const opencc_t opened = opencc_open(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    if (opened == reinterpret_cast<opencc_t>(-1)) return std::nullopt;
    return opened;
  }();
  return converter;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string SimplifiedText(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  const std::optional<std::string> utf8 = codec::Gb18030ToUtf8(gbk);
  const std::optional<opencc_t> converter = Converter();
  if (!utf8 || !converter) return std::string(gbk);
  char* converted = opencc_convert_utf8(*converter, utf8->data(), utf8->size());
  if (converted == nullptr) return std::string(gbk);
  const std::optional<std::string> simplified = codec::Utf8ToGb18030(converted);
  opencc_convert_utf8_free(converted);
  return simplified ? *simplified : std::string(gbk);
}

}  // namespace dictionary
