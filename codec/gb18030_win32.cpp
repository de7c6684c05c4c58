// SPDX-License-Identifier: Apache-2.0
// Conversion through the Windows API: GB18030 is the system's code page
// 54936. A system without it (Wine, for one) converts through code page 936,
// GBK, which covers every character of the dictionary but none of GB18030's
// four-byte sequences.
#include <windows.h>

#include <climits>
#include <optional>

#include "codec/gb18030.hpp"
#include "codec/gb18030_wide.hpp"

namespace codec {

namespace {

UINT Gb18030CodePage() {
  static const UINT codePage = IsValidCodePage(54936) ? 54936 : 936;
  return codePage;
}

// With MB_ERR_INVALID_CHARS in flags, bytes that begin no character fail
// the conversion; without it they become the replacement character.
std::optional<std::wstring> ToWide(UINT codePage, std::string_view bytes, DWORD flags = MB_ERR_INVALID_CHARS) {
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

// Code page 54936 and UTF-8 take no flags but WC_ERR_INVALID_CHARS; 936
// reports a character it cannot hold through usedDefault.
std::optional<std::string> FromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(wide.size());
  const bool strict = codePage == CP_UTF8 || codePage == 54936;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = strict ? nullptr : &usedDefault;
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefaultOut);
  if (length <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr, usedDefaultOut);
  return bytes;
}

// The length of the GB18030 sequence that begins at bytes[at]: 1, 2 or 4
// bytes by the shape of its lead and trail bytes; 0 when no sequence begins
// there.
size_t SequenceLength(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const size_t left = bytes.size() - at;
  if (byte(0) < 0x80) return 1;
  if (byte(0) == 0x80 || byte(0) == 0xFF || left < 2) return 0;
  if ((byte(1) >= 0x40 && byte(1) <= 0x7E) || (byte(1) >= 0x80 && byte(1) <= 0xFE)) return 2;
  if (byte(1) >= 0x30 && byte(1) <= 0x39 && left >= 4 && byte(2) >= 0x81 && byte(2) <= 0xFE && byte(3) >= 0x30 &&
      byte(3) <= 0x39) {
    return 4;
  }
  return 0;
}

}  // namespace

std::optional<std::wstring> Gb18030ToWide(std::string_view gb) { return ToWide(Gb18030CodePage(), gb); }

std::wstring Gb18030ToWideLossy(std::string_view gb) { return ToWide(Gb18030CodePage(), gb, 0).value_or(L""); }

std::optional<std::string> WideToGb18030(std::wstring_view wide) { return FromWide(Gb18030CodePage(), wide); }

std::optional<std::string> Utf8ToGb18030(std::string_view utf8) {
  const std::optional<std::wstring> wide = ToWide(CP_UTF8, utf8);
  if (!wide) return std::nullopt;
  return FromWide(Gb18030CodePage(), *wide);
}

std::optional<std::string> Gb18030ToUtf8(std::string_view gb) {
  const std::optional<std::wstring> wide = ToWide(Gb18030CodePage(), gb);
  if (!wide) return std::nullopt;
  return FromWide(CP_UTF8, *wide);
}

std::string Gb18030ToUtf8Lossy(std::string_view gb) {
  if (std::optional<std::string> whole = Gb18030ToUtf8(gb)) return *whole;
  std::string out;
  size_t at = 0;
  while (at < gb.size()) {
    const size_t length = SequenceLength(gb, at);
    const std::optional<std::string> one = length == 0 ? std::nullopt : Gb18030ToUtf8(gb.substr(at, length));
    if (one) {
      out += *one;
      at += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++at;
    }
  }
  return out;
}

}  // namespace codec
