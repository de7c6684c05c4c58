// SPDX-License-Identifier: Apache-2.0
// Messages about the user's files: the file's name as the system spells it
// (UTF-8 bytes on Linux, GB18030 on Windows) turned into GBK text, and the
// cause in the engine's Chinese words.
#include "app/companion_texts.hpp"

#include <algorithm>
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

// The file's name without its folder. On Windows the name is GB18030, whose
// two-byte characters may end in the byte of '\\': characters are stepped
// over whole.
std::string_view BaseName(std::string_view fileName) {
  size_t start = 0;
  for (size_t at = 0; at < fileName.size();) {
    const auto byte = static_cast<unsigned char>(fileName[at]);
#ifdef _WIN32
    if (byte >= 0x81 && byte <= 0xFE && at + 1 < fileName.size()) {
      const auto next = static_cast<unsigned char>(fileName[at + 1]);
      at += next >= 0x30 && next <= 0x39 ? 4 : 2;
      continue;
    }
    if (byte == '\\' || byte == ':') start = at + 1;
#endif
    if (byte == '/') start = at + 1;
    ++at;
  }
  return fileName.substr(std::min(start, fileName.size()));
}

}  // namespace

std::string ClearHistoryQuestion(size_t count) {
  return "\xC8\xB7\xB6\xA8\xD2\xAA\xC7\xE5\xBF\xD5\xC8\xAB\xB2\xBF "  // 确定要清空全部
         + std::to_string(count) +
         " \xCC\xF5\xC0\xFA\xCA\xB7\xC2\xF0\xA3\xBF"                          // 条历史吗？
         "\xC7\xE5\xBF\xD5\xBA\xF3\xCE\xDE\xB7\xA8\xBB\xD6\xB8\xB4\xA1\xA3";  // 清空后无法恢复。
}

std::string FileMessage(const char* what, std::string_view fileName, int32_t cause) {
  std::string text = what;
  if (!fileName.empty()) text += "\r\n" + FileNameText(fileName);
  if (cause != 0) text += "\r\n" + recorddb::CauseInChinese(cause);
  return text;
}

std::string ExportedNote(std::string_view fileName) {
  return std::string(kExportedNote) + " " + FileNameText(BaseName(fileName));
}

}  // namespace dictionary::companion_texts
