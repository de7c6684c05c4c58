// SPDX-License-Identifier: Apache-2.0
// Byte-string primitives: the only text operations the engine relies on.
//
// A byte string is a run of bytes in the ANSI code page (GBK for the
// dictionary). Lengths and positions count bytes, positions are 1-based,
// and nothing here decodes characters. A string handed in from outside ends
// at its first NUL byte (UpToNul); inside the engine strings never hold one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// Returns text up to, not including, its first NUL byte.
std::string_view UpToNul(std::string_view text);

// Returns the first n bytes of text, all of it when shorter, "" when n < 0.
std::string Prefix(std::string_view text, int64_t n);

// Returns up to n bytes from 1-based position start (start < 1 counts as 1);
// "" when start lies past the end or n <= 0.
std::string Substring(std::string_view text, int64_t start, int64_t n);

// Returns the first byte as 0..255, 0 for the empty string.
int32_t FirstByteCode(std::string_view text);

// Returns the one-byte string of code's low 8 bits, "" when those bits are 0.
std::string ByteFromCode(int32_t code);

// Returns field n of text, fields cut at every occurrence of separator;
// n <= 0 counts as 1; n past the last field gives "". No copy is made.
std::string_view FieldView(std::string_view text, int64_t n, char separator);

// Returns the occurrences of sub in text, counted left to right without
// overlap; 0 when sub is empty.
int64_t CountOccurrences(std::string_view text, std::string_view sub);

// Returns text with every occurrence of find, taken left to right without
// overlap, replaced by repl; an empty find leaves text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view repl);

// Returns the 1-based position of the first occurrence of sub that begins at
// or after start (start < 1 counts as 1), else 0; 0 when text or sub is empty.
int64_t Find(std::string_view text, std::string_view sub, int64_t start);

// The upper-case fold of one byte: 0x61-0x7A and 0xE0-0xFF lowered by 0x20.
constexpr unsigned char UpperFoldByte(unsigned char b) {
  return (b >= 0x61 && b <= 0x7A) || b >= 0xE0 ? static_cast<unsigned char>(b - 0x20) : b;
}

// Returns text with UpperFoldByte applied to every byte.
std::string UpperFold(std::string_view text);

// Parses a 64-bit integer: leading spaces and tabs, one optional sign, then
// "$" and hex digits, "%" and binary digits, or decimal digits, up to the
// first byte that is no digit of that base. Wraps modulo 2^64; no digit gives 0.
int64_t ParseInteger(std::string_view text);

// Parses the leading decimal number (white space, sign, digits, decimal point,
// exponent) as the C library does, independent of the locale; no number gives 0.
double ParseFloat(std::string_view text);

}  // namespace runtime
