// SPDX-License-Identifier: Apache-2.0
// The banner picture across the top of the window, carried in the program
// as 24-bit BMP files: 350 x 37, and 700 x 74 for screens that scale.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QString>

namespace dictionary {

// The resource paths of the stored BMP files at 1x and 2x.
inline const QString kBannerResource = QStringLiteral(":/chengyu/banner.bmp");
inline const QString kBanner2xResource = QStringLiteral(":/chengyu/banner-2x.bmp");

// Returns the banner as a 32-bit image for screens of devicePixelRatio: the
// 1x picture at 1 or less, else the 2x one marked with device pixel ratio 2,
// so that it always covers 350 x 37 device-independent pixels. A null
// image when it cannot be read.
QImage LoadBanner(qreal devicePixelRatio = qGuiApp->devicePixelRatio());

}  // namespace dictionary
