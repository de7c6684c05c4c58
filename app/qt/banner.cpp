// SPDX-License-Identifier: Apache-2.0
// Decodes the stored BMP once at start-up into the 32-bit form the banner
// control paints; Qt draws the 2x picture at half its pixel size.
#include "banner.hpp"

namespace dictionary {

QImage LoadBanner(qreal devicePixelRatio) {
  const bool sharp = devicePixelRatio > 1.0;
  const QImage stored(sharp ? kBanner2xResource : kBannerResource, "BMP");
  if (stored.isNull()) return QImage();
  QImage banner = stored.convertToFormat(QImage::Format_RGB32);
  banner.setDevicePixelRatio(sharp ? 2.0 : 1.0);
  return banner;
}

}  // namespace dictionary
