// SPDX-License-Identifier: Apache-2.0
// Where the main window opens on screens of every size: at its fixed corner
// when it fits, moved just inside the available area when it does not.
#include <gtest/gtest.h>

#include "app/window_placement.hpp"

namespace {

using dictionary::ScreenArea;
using dictionary::WindowCorner;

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

}  // namespace
