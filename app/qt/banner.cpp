// SPDX-License-Identifier: Apache-2.0
// Decodes the stored BMP once at start-up into the 32-bit form the banner
// control paints.
#include "app/qt/banner.hpp"

namespace dictionary {

QImage LoadBanner() {
  const QImage stored(kBannerResource, "BMP");
  return stored.isNull() ? QImage() : stored.convertToFormat(QImage::Format_RGB32);
}

}  // namespace dictionary
