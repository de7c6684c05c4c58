// SPDX-License-Identifier: Apache-2.0
// Byte-string primitives. Every function works on raw bytes and allocates
// only for its result.
#include "runtime/bytes.hpp"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace runtime {

// Cuts, searches, replaces and parses byte strings without regard to character boundaries.
// Positions and field numbers count from 1, so 0 can mean "not found", and out-of-range requests
// give an empty or zero result instead of an exception. UpToNul and FieldView return views that
// live only as long as the caller's bytes; the other text functions return new strings. The two
// parsers read as much of the start as forms a number and ignore the rest.
std::string_view UpToNul(std::string_view text) {
  const auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Negative n is ruled out first, because the unsigned comparison would take it for a huge length
// and return the whole text.
std::string Prefix(std::string_view text, int64_t n) {
  if (n < 0) return {};
  return std::string(text.substr(0, static_cast<uint64_t>(n) < text.size() ? static_cast<size_t>(n) : text.size()));
}

// A start below 1 moves to 1 without shortening n: ("abcd", -1, 2) gives "ab", and ("abcd", 2, 2)
// gives "bc".
std::string Substring(std::string_view text, int64_t start, int64_t n) {
  if (start < 1) start = 1;
  if (n <= 0 || static_cast<uint64_t>(start) > text.size()) return {};
  return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<uint64_t>(n)));
}

// The unsigned cast keeps high bytes positive: 0xB3 gives 179. Empty text and a leading NUL both
// give 0.
int32_t FirstByteCode(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

// Only the low eight bits count: 321 gives "A", while 256 gives "" like 0.
std::string ByteFromCode(int32_t code) {
  const char byte = static_cast<char>(code & 0xFF);
  return byte == '\0' ? std::string() : std::string(1, byte);
}

// For "a,b,,d" field 3 is empty and so is field 5, so the result cannot tell an empty field from
// an absent one. Any n below 1 reads field 1.
std::string_view FieldView(std::string_view text, int64_t n, char separator) {
  size_t begin = 0;
  for (int64_t i = 1; i < n; ++i) {
    const auto cut = text.find(separator, begin);
    if (cut == std::string_view::npos) return {};
    begin = cut + 1;
  }
  const auto end = text.find(separator, begin);
  return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// Matches do not overlap: "aa" occurs once in "aaa".
int64_t CountOccurrences(std::string_view text, std::string_view sub) {
  if (sub.empty()) return 0;
  int64_t count = 0;
  for (auto at = text.find(sub); at != std::string_view::npos; at = text.find(sub, at + sub.size())) {
    ++count;
  }
  return count;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view repl) {
  // An empty find would match at every position without moving from forward, and the loop would
  // not end.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (auto at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out.append(text, from, at - from).append(repl);
    // The search goes on in the original text, so repl may itself contain find without being
    // replaced again.
    from = at + find.size();
  }
  return out.append(text, from);
}

int64_t Find(std::string_view text, std::string_view sub, int64_t start) {
  if (text.empty() || sub.empty()) return 0;
  if (start < 1) start = 1;
  if (static_cast<uint64_t>(start) > text.size()) return 0;
  const auto at = text.find(sub, static_cast<size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string UpperFold(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperFoldByte(static_cast<unsigned char>(c)));
  return out;
}

namespace {

int DigitValue(char c, int base) {
  // Starting at base makes a character that is no digit fail the final test, as '2' does in base
  // 2.
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of text (after sign), or 0.
size_t DecimalNumberLength(std::string_view text) {
  size_t i = 0;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // j looks ahead, and i moves only when a digit follows the exponent mark: "1e+5" has length 4,
    // "1e+" has length 1.
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

// The sign comes before the base mark: "-$1F" gives -31 and "%101" gives 5. No digits give 0.
int64_t ParseInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') base = 16, ++i;
  else if (i < text.size() && text[i] == '%') base = 2, ++i;
  // Unsigned arithmetic makes long numbers wrap modulo 2^64, where signed overflow would be
  // undefined.
  uint64_t value = 0;
  for (int digit; i < text.size() && (digit = DigitValue(text[i], base)) >= 0; ++i) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(negative ? 0 - value : value);
}

double ParseFloat(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const size_t begin = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t length = DecimalNumberLength(text.substr(i));
  if (length == 0) return 0.0;
  // Passing only the measured part keeps strtod from accepting other forms, such as hexadecimal:
  // "0x10" is cut to "0".
  std::string number(text.substr(begin, i - begin + length));
#ifndef _WIN32
  // Created on the first call and kept for later ones; it makes '.' the decimal point whatever
  // locale the process has set.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (c_locale != locale_t{}) return strtod_l(number.c_str(), nullptr, c_locale);
#endif
  // Without a C locale object (Windows has none of POSIX's kind), write the
  // decimal point as the current locale does.
  const size_t point = number.find('.');
  if (point != std::string::npos) number.replace(point, 1, std::localeconv()->decimal_point);
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace runtime
