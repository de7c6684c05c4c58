// SPDX-License-Identifier: Apache-2.0
// The banner picture across the top of the window, carried in the program
// as a 350 x 37 24-bit BMP file.
#pragma once

#include <QImage>
#include <QString>

namespace dictionary {

// The resource path of the stored BMP file.
inline const QString kBannerResource = QStringLiteral(":/chengyu/banner.bmp");

// Returns the banner as a 32-bit image; a null image when it cannot be read.
QImage LoadBanner();

}  // namespace dictionary
