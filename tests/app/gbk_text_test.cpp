// SPDX-License-Identifier: Apache-2.0
// The crossing between GBK bytes and Qt strings.
#include <gtest/gtest.h>

#include "gbk_text.hpp"

namespace {

using dictionary::FromGbk;
using dictionary::ToGbk;

TEST(GbkTextTest, ConvertsBothWaysAndMakesCrLfANewline) {
  EXPECT_EQ(FromGbk("\xB3\xC9\xD3\xEF\r\nA"), QString::fromUtf8("成语\nA"));  // 成语
  EXPECT_EQ(ToGbk(QString::fromUtf8("成语 a")), "\xB3\xC9\xD3\xEF a");      // 成语 a
  EXPECT_EQ(ToGbk(QString::fromUtf8("€")), "\xA2\xE3");
  EXPECT_EQ(ToGbk(QString()), "");
}

TEST(GbkTextTest, DamagedBytesShowAsReplacementCharacters) {
  EXPECT_EQ(FromGbk("a\xFF" "b"), QString::fromUtf8("a\xEF\xBF\xBD" "b"));
}

}  // namespace
