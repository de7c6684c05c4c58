// SPDX-License-Identifier: Apache-2.0
// The banner carried in the program: its BMP header fields, byte for byte,
// and the 32-bit image made from it.
#include <gtest/gtest.h>

#include <QFile>

#include "banner.hpp"

namespace {

// Checks the two banner pictures stored in the program's resources, first as raw BMP bytes and
// then as the QImage that LoadBanner returns for a screen ratio. Field reads the header's
// little-endian integers from the highest byte down, so the bytes 5E 01 00 00 at offset 18 give
// 0x15E, which is 350.
uint32_t Field(const QByteArray& bytes, int offset, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

// Both pictures are drawn at build time; each keeps the fixed header of
// its size, with the pixels per metre growing with the scale.
TEST(BannerTest, StoredFilesHaveTheFixedHeader) {
  const struct {
    const QString& resource;
    int width, height;
    uint32_t pixelsPerMetre;
  } kFiles[] = {{dictionary::kBannerResource, 350, 37, 2834}, {dictionary::kBanner2xResource, 700, 74, 5668}};
  for (const auto& stored : kFiles) {
    SCOPED_TRACE(stored.resource.toStdString());
    QFile file(stored.resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Rows are rounded up to a multiple of four bytes: 350 * 3 = 1050 becomes 1052, while 700 * 3
    // = 2100 stays as it is.
    const int rowBytes = (stored.width * 3 + 3) / 4 * 4;
    // For the small picture this is 54 + 1052 * 37 + 2 = 38980.
    const auto fileSize = static_cast<uint32_t>(54 + rowBytes * stored.height + 2);
    // Asserted rather than expected, because the reads below index into bytes by offsets that rely
    // on this size.
    ASSERT_EQ(static_cast<uint32_t>(bytes.size()), fileSize);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    const struct {
      const char* name;
      int offset, size;
      uint32_t value;
    } kFields[] = {
        {"file size", 2, 4, fileSize},
        {"reserved", 6, 4, 0},
        {"pixel offset", 10, 4, 54},
        {"header size", 14, 4, 40},
        {"width", 18, 4, static_cast<uint32_t>(stored.width)},
        {"height", 22, 4, static_cast<uint32_t>(stored.height)},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 24},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, 0},
        {"x pixels per metre", 38, 4, stored.pixelsPerMetre},
        {"y pixels per metre", 42, 4, stored.pixelsPerMetre},
        {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const auto& f : kFields) EXPECT_EQ(Field(bytes, f.offset, f.size), f.value) << f.name;
    const int padding = rowBytes - stored.width * 3;
    // Only the 350-pixel picture has padding, two bytes a row; for the other the loop does not
    // run.
    for (int row = 0; row < stored.height && padding > 0; ++row) {
      EXPECT_EQ(bytes.mid(54 + row * rowBytes + stored.width * 3, padding), QByteArray(padding, '\0'))
          << "padding of row " << row;
    }
  }
}

TEST(BannerTest, LoadsThePictureForTheScreensRatio) {
  const struct {
    qreal ratio;
    QSize pixels;
    // A ratio of 1.5 takes the double picture, whose own ratio stays 2.0.
    qreal imageRatio;
  } kCases[] = {{1.0, {350, 37}, 1.0}, {1.5, {700, 74}, 2.0}, {2.0, {700, 74}, 2.0}};
  for (const auto& c : kCases) {
    const QImage banner = dictionary::LoadBanner(c.ratio);
    EXPECT_EQ(banner.size(), c.pixels) << c.ratio;
    EXPECT_EQ(banner.devicePixelRatio(), c.imageRatio) << c.ratio;
    // 700 x 74 pixels at ratio 2.0 still cover 350 x 37 on the screen.
    EXPECT_EQ(banner.deviceIndependentSize().toSize(), QSize(350, 37)) << c.ratio;
    EXPECT_EQ(banner.format(), QImage::Format_RGB32) << c.ratio;
  }
}

}  // namespace
