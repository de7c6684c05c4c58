// SPDX-License-Identifier: Apache-2.0
// The banner carried in the program: its BMP header fields, byte for byte,
// and the 32-bit image made from it.
#include <gtest/gtest.h>

#include <QFile>

#include "app/qt/banner.hpp"

namespace {

uint32_t Field(const QByteArray& bytes, int offset, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

TEST(BannerTest, StoredFileHasTheFixedHeader) {
  QFile file(dictionary::kBannerResource);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.size(), 38980);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  const struct {
    const char* name;
    int offset, size;
    uint32_t value;
  } kFields[] = {
      {"file size", 2, 4, 38980},   {"reserved", 6, 4, 0},     {"pixel offset", 10, 4, 54},
      {"header size", 14, 4, 40},   {"width", 18, 4, 350},     {"height", 22, 4, 37},
      {"planes", 26, 2, 1},         {"bits per pixel", 28, 2, 24}, {"compression", 30, 4, 0},
      {"image size", 34, 4, 0},     {"x pixels per metre", 38, 4, 2834}, {"y pixels per metre", 42, 4, 2834},
      {"colours used", 46, 4, 0},   {"important colours", 50, 4, 0},
  };
  for (const auto& f : kFields) EXPECT_EQ(Field(bytes, f.offset, f.size), f.value) << f.name;
  for (int row = 0; row < 37; ++row) {
    EXPECT_EQ(bytes.mid(54 + row * 1052 + 1050, 2), QByteArray(2, '\0')) << "padding of row " << row;
  }
}

TEST(BannerTest, LoadsAsA32BitImageOfTheSameSize) {
  const QImage banner = dictionary::LoadBanner();
  EXPECT_EQ(banner.size(), QSize(350, 37));
  EXPECT_EQ(banner.format(), QImage::Format_RGB32);
}

}  // namespace
