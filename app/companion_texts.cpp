// SPDX-License-Identifier: Apache-2.0
// Messages about the user's files: the file's name as the system spells it
// (UTF-8 bytes on Linux, GB18030 on Windows) turned into GBK text, and the
// cause in the engine's Chinese words.
#include "app/companion_texts.hpp"

#include <optional>

#include "codec/gb18030.hpp"
#include "recorddb/cause_words.hpp"

namespace dictionary::companion_texts {

namespace {

std::string FileNameText(std::string_view fileName) {
#ifdef _WIN32
  return std::string(fileName);
#else
  const std::optional<std::string> text = codec::Utf8ToGb18030(fileName);
  return text ? *text : std::string(fileName);
#endif
}

}  // namespace

std::string FileMessage(const char* what, std::string_view fileName, int32_t cause) {
  std::string text = what;
  if (!fileName.empty()) text += "\r\n" + FileNameText(fileName);
  if (cause != 0) text += "\r\n" + recorddb::CauseInChinese(cause);
  return text;
}

}  // namespace dictionary::companion_texts
