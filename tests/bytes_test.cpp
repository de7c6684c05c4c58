// SPDX-License-Identifier: Apache-2.0
// The byte-string primitives, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "runtime/bytes.hpp"

namespace {

using namespace runtime;

// Checks the byte-string functions on plain input and on the edge values around it. Positions and
// field numbers count from 1, and values out of range are clamped or give an empty or zero result.
// The tests share no state, so each can be read alone.
TEST(Bytes, PrefixAndSubstring) {
  EXPECT_EQ(Prefix("abcdef", 3), "abc");
  EXPECT_EQ(Prefix("ab", 5), "ab");
  EXPECT_EQ(Prefix("ab", -1), "");
  EXPECT_EQ(Substring("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Substring("abcdef", 0, 2), "ab");
  // A start below 1 counts as 1 and the length is not shortened for it.
  EXPECT_EQ(Substring("abcdef", -4, 2), "ab");
  EXPECT_EQ(Substring("abcdef", 5, 10), "ef");
  EXPECT_EQ(Substring("abcdef", 7, 1), "");
  EXPECT_EQ(Substring("abcdef", 1, 0), "");
}

TEST(Bytes, CodesAndNul) {
  EXPECT_EQ(FirstByteCode(""), 0);
  EXPECT_EQ(FirstByteCode("\xB3x"), 0xB3);
  EXPECT_EQ(ByteFromCode(0x41), "A");
  // The low byte alone counts: 0x141 gives 0x41, and 256 gives 0, which yields an empty string.
  EXPECT_EQ(ByteFromCode(0x141), "A");
  EXPECT_EQ(ByteFromCode(0), "");
  EXPECT_EQ(ByteFromCode(256), "");
  // The explicit length keeps the bytes after the NUL in the input.
  EXPECT_EQ(UpToNul(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(UpToNul("abc"), "abc");
}

TEST(Bytes, FieldExtraction) {
  // Numbers below 1 mean the first field, and adjacent separators enclose an empty one. The
  // literals are split because a hex escape would swallow the b after it.
  const struct { const char* text; int n; const char* want; } kCases[] = {
      {"x\x01\x01z", 1, "x"}, {"x\x01\x01z", 2, ""}, {"x\x01\x01z", 3, "z"},
      {"x\x01\x01z", 4, ""},  {"x\x01\x01z", 0, "x"}, {"x\x01\x01z", -5, "x"},
      {"", 1, ""},             {"\x01", 2, ""},        {"a\x01" "b\x01", 3, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FieldView(c.text, c.n, '\x01'), c.want) << c.text << " " << c.n;
}

TEST(Bytes, CountReplaceFind) {
  // Matches do not overlap: after the first aa a single a is left.
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 1);
  EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abab", "ab", "abab"), "abababab");  // inserted text is not searched again
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("a\x02" "b\x02\x02", "\x02", "\r\n"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(Find("abcabc", "bc", 1), 2);
  EXPECT_EQ(Find("abcabc", "bc", 3), 5);
  EXPECT_EQ(Find("abcabc", "bc", -2), 2);
  EXPECT_EQ(Find("abcabc", "bc", 6), 0);
  EXPECT_EQ(Find("", "a", 1), 0);
  EXPECT_EQ(Find("abc", "", 1), 0);
  // Inside double-byte characters: B0A1 B0A2 holds A1B0.
  EXPECT_EQ(Find("\xB0\xA1\xB0\xA2", "\xA1\xB0", 1), 2);
}

TEST(Bytes, UpperFoldIsAFixedByteMap) {
  EXPECT_EQ(UpperFold("abzAZ{`"), "ABZAZ{`");
  // 0xE0 and 0xFF drop by 0x20, while 0xDF and 0x80 stay.
  EXPECT_EQ(UpperFold("\xE0\xFF\xDF\x80"), "\xC0\xDF\xDF\x80");
}

TEST(Bytes, ParseInteger) {
  // A dollar sign starts hexadecimal and a percent sign binary, after any sign. Leading blanks and
  // tabs are skipped, but a newline ends the parse with 0.
  const struct { const char* text; int64_t want; } kCases[] = {
      {"42", 42},          {"  \t-17x", -17},     {"+8", 8},
      {"$ff", 255},        {"$FfG", 255},         {"-$10", -16},
      {"%1011", 11},       {"%102", 2},           {"abc", 0},
      {"", 0},             {"- 5", 0},            {"$", 0},
      {" 12 34", 12},      {"\n5", 0},
      {"18446744073709551617", 1},                    // wraps modulo 2^64
      {"9223372036854775808", INT64_MIN},
      {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseInteger(c.text), c.want) << c.text;
}

TEST(Bytes, ParseFloat) {
  // Here a leading newline is skipped. An exponent without digits is dropped, so 1e is 1, and 0x10
  // stops at the x.
  const struct { const char* text; double want; } kCases[] = {
      {"2.5", 2.5},   {" \n-1e1x", -10.0}, {"1e", 1.0},  {".5", 0.5},  {"5.", 5.0},
      {"+3E+2", 300}, {"abc", 0.0},        {"", 0.0},    {"0x10", 0.0}, {"inf", 0.0},
      {"1e-2", 0.01}, {"-.e5", 0.0},
  };
  for (const auto& c : kCases) EXPECT_DOUBLE_EQ(ParseFloat(c.text), c.want) << c.text;
  EXPECT_TRUE(std::isinf(ParseFloat("1e999")));
}

}  // namespace
