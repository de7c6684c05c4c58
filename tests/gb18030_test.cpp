// SPDX-License-Identifier: Apache-2.0
// Conversion between GB18030 bytes and UTF-8.
#include <gtest/gtest.h>

#include "codec/gb18030.hpp"

namespace {

// Checks the strict converters in both directions, which return no value for input they cannot
// convert, and the lossy one, which puts U+FFFD in its place.
TEST(Gb18030, RoundTripsChineseAndPrivateUse) {
  const std::string utf8 = "\xE5\x87\xBA\xE9\x94\x99!";  // 出错!
  EXPECT_EQ(codec::Utf8ToGb18030(utf8), "\xB3\xF6\xB4\xED!");
  EXPECT_EQ(codec::Gb18030ToUtf8("\xB3\xF6\xB4\xED!"), utf8);
  const std::string privateUse = "\xEE\x97\x85";  // U+E5C5, outside GBK
  const auto gb = codec::Utf8ToGb18030(privateUse);
  ASSERT_TRUE(gb.has_value());
  EXPECT_EQ(codec::Gb18030ToUtf8(*gb), privateUse);
}

TEST(Gb18030, RejectsInvalidInputOrReplacesIt) {
  EXPECT_FALSE(codec::Utf8ToGb18030("\xFF\xFE").has_value());
  EXPECT_FALSE(codec::Gb18030ToUtf8("a\xB3").has_value());
  EXPECT_EQ(codec::Gb18030ToUtf8Lossy("a\xB3"), "a\xEF\xBF\xBD");
  // Only the bad byte is replaced, and the b after it stays. The literal is split because \xFFb
  // would read as one hex escape.
  EXPECT_EQ(codec::Gb18030ToUtf8Lossy("\xFF" "b"), "\xEF\xBF\xBD" "b");
}

}  // namespace
