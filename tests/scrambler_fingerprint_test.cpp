// SPDX-License-Identifier: Apache-2.0
// The fingerprint line and the line scrambler, the two fixed pieces of the
// file format: files written today must open tomorrow.
#include <gtest/gtest.h>

#include <random>

#include "recorddb/fingerprint.hpp"
#include "scrambler.hpp"

namespace {

using recorddb::PasswordFingerprint;
using recorddb::ScrambleLine;

TEST(Fingerprint, IsDesCryptUnderTheFixedSalt) {
  // Pinned: every plain database file begins with this line.
  EXPECT_EQ(PasswordFingerprint(""), "%40KztjeJtttE");
  const std::string alphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (const char* password : {"", "a", "secret", "\xC3\xDC\xC2\xEB"}) {
    const std::string fp = PasswordFingerprint(password);
    ASSERT_EQ(fp.size(), 13u);
    EXPECT_EQ(fp.substr(0, 2), "%4");
    EXPECT_EQ(fp.find_first_not_of(alphabet, 2), std::string::npos) << fp;
  }
  EXPECT_NE(PasswordFingerprint("secret"), PasswordFingerprint("secreT"));
  EXPECT_NE(PasswordFingerprint(""), PasswordFingerprint(" "));
}

TEST(Fingerprint, OnlyTheLowSevenBitsOfEightBytesCount) {
  EXPECT_EQ(PasswordFingerprint("abcdefgh"), PasswordFingerprint("abcdefghIJK"));
  EXPECT_EQ(PasswordFingerprint("abcdefgh"), PasswordFingerprint("\xE1" "bcdefgh\xFF"));
  EXPECT_NE(PasswordFingerprint("abcdefgh"), PasswordFingerprint("abcdefgi"));
}

TEST(Scrambler, KeyCycleHasOneUnchangedPositionAfterTheKey) {
  // Key of two bytes: positions 3 and 6 pass unchanged.
  const std::string key = "\x10\x20";
  const std::string out = ScrambleLine(key, "ABCDEF");
  EXPECT_EQ(out, std::string({'A' ^ 0x10, 'B' ^ 0x20, 'C', 'D' ^ 0x10, 'E' ^ 0x20, 'F'}));
  // A byte equal to its key byte passes unchanged instead of becoming 0.
  EXPECT_EQ(ScrambleLine("ab", "abcab"), "abcab");
  EXPECT_EQ(ScrambleLine("ab", "aXc"), std::string({'a', 'X' ^ 'b', 'c'}));
  // Every line starts the cycle afresh.
  EXPECT_EQ(ScrambleLine(key, "AB"), out.substr(0, 2));
}

TEST(Scrambler, EscapesCrAndLfAndIsItsOwnInverse) {
  // 'K' ^ 'A' is 0x0A and 'L' ^ 'A' is 0x0D.
  EXPECT_EQ(ScrambleLine("A", "K"), recorddb::kLfEscapeToken);
  EXPECT_EQ(ScrambleLine("A", "L"), recorddb::kCrEscapeToken);
  EXPECT_EQ(ScrambleLine("A", recorddb::kLfEscapeToken), "K");
  // The empty key changes nothing but the escapes.
  EXPECT_EQ(ScrambleLine("", "plain {#LF#} text"), "plain {#LF#} text");
  EXPECT_EQ(ScrambleLine("", "a\r\nb"), "a{#CR#}{#LF#}b");

  // High key bytes over high line bytes give bytes below 0x80, CR and LF
  // among them, which come out escaped and read back as they were.
  std::mt19937 random(7);
  size_t escapes = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string key(random() % 12, ' ');
    for (char& c : key) c = static_cast<char>(0x80 + random() % 0x80);
    std::string line(random() % 40, ' ');
    for (char& c : line) c = static_cast<char>(0x80 + random() % 0x80);
    const std::string stored = ScrambleLine(key, line);
    ASSERT_EQ(stored.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    ASSERT_EQ(ScrambleLine(key, stored), line);
    escapes += stored.find("{#") != std::string::npos;
  }
  EXPECT_GT(escapes, 0u);
}

}  // namespace
