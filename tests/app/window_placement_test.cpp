// SPDX-License-Identifier: Apache-2.0
// Where the main window opens on screens of every size: at its fixed corner
// when it fits, moved just inside the available area when it does not; and
// how far the window's zoom may grow on a screen before it would not fit.
#include <gtest/gtest.h>

#include "app/text_zoom.hpp"
#include "app/window_placement.hpp"

namespace {

using dictionary::FittingZoom;
using dictionary::KeptInside;
using dictionary::ScreenArea;
using dictionary::ScreenPoint;
using dictionary::WindowCorner;
using dictionary::ZoomedDpi;

TEST(WindowCornerTest, KeepsTheFixedCornerOnlyWhenTheWholeWindowFits) {
  const struct {
    int32_t width, height;
    ScreenArea area;
    int32_t x, y;
  } kCases[] = {
      {356, 292, {0, 0, 1280, 800}, 608, 360},     // fits: the fixed corner
      {356, 292, {0, 0, 964, 652}, 608, 360},      // fits to the last pixel
      {356, 292, {0, 0, 963, 651}, 607, 359},      // one pixel short each way
      {356, 292, {0, 0, 800, 600}, 444, 308},      // a small screen
      {356, 292, {0, 30, 800, 570}, 444, 308},     // a panel along the top
      {356, 292, {0, 0, 800, 570}, 444, 278},      // a panel along the bottom
      {356, 292, {1280, 0, 800, 600}, 1280, 308},  // a screen right of the corner
      {356, 292, {0, 0, 300, 200}, 0, 0},          // smaller than the window: top-left edges kept
      {356, 292, {-800, -600, 640, 480}, -516, -412},  // a screen above and left of the primary
  };
  for (const auto& c : kCases) {
    const auto corner = WindowCorner(c.width, c.height, c.area);
    EXPECT_EQ(corner.x, c.x) << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height;
    EXPECT_EQ(corner.y, c.y) << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height;
  }
}

TEST(WindowZoomTest, TheLargestZoomThatFitsTheWorkAreaFrameIncluded) {
  EXPECT_EQ(ZoomedDpi(96, 150), 144);
  EXPECT_EQ(ZoomedDpi(144, 300), 432);
  const struct {
    int32_t percent, dpi, frameWidth, frameHeight;
    ScreenArea area;
    int32_t fitting;
  } kCases[] = {
      {150, 96, 6, 29, {0, 0, 1280, 800}, 150},   // 525 x 395 fits
      {300, 96, 6, 29, {0, 0, 1280, 800}, 250},   // 1050 x 789 and the frame's 29 do not
      {300, 96, 0, 0, {0, 0, 1280, 800}, 300},    // without a frame they do
      {300, 96, 6, 29, {0, 0, 800, 600}, 200},    // 700 x 526 and the frame
      {200, 96, 6, 29, {0, 0, 706, 555}, 200},    // to the last pixel
      {200, 96, 6, 29, {0, 0, 705, 555}, 175},    // one short
      {300, 144, 9, 43, {0, 0, 1920, 1040}, 250},  // 144 dpi: 1575 x 1184 does not, 1313 x 986 does
      {150, 96, 6, 29, {0, 0, 200, 100}, 50},     // nothing fits: the smallest
      {0, 96, 6, 29, {0, 0, 1280, 800}, 100},     // no zoom saved: 100%
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FittingZoom(c.percent, c.dpi, c.frameWidth, c.frameHeight, c.area), c.fitting)
        << c.percent << "% at " << c.dpi << " dpi on " << c.area.width << "x" << c.area.height;
  }
  // A window that grows stays where it is while it fits, else is pulled in.
  const ScreenArea screen{0, 0, 1280, 800};
  EXPECT_EQ(KeptInside(ScreenPoint{100, 50}, 531, 424, screen).x, 100);
  EXPECT_EQ(KeptInside(ScreenPoint{608, 360}, 1056, 818, screen).x, 224);
  EXPECT_EQ(KeptInside(ScreenPoint{608, 360}, 1056, 818, screen).y, 0);
}

}  // namespace
