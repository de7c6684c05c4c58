// SPDX-License-Identifier: Apache-2.0
// Ctrl+wheel: whole notches are steps, parts of a notch add up, and what is
// left of one carries over.
#include "app/wheel_zoom.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dictionary;

const Event kIn = ControlEvent(kTextSize, kZoomIn);
const Event kOut = ControlEvent(kTextSize, kZoomOut);

TEST(WheelZoomTest, NotchesAreStepsAndPartsOfANotchAddUp) {
  WheelZoom wheel;
  EXPECT_EQ(wheel.Turn(kWheelNotch), std::vector<Event>{kIn});
  EXPECT_EQ(wheel.Turn(-2 * kWheelNotch), (std::vector<Event>{kOut, kOut}));
  // A touchpad's small steps: nothing until a notch is made.
  EXPECT_TRUE(wheel.Turn(50).empty());
  EXPECT_TRUE(wheel.Turn(50).empty());
  EXPECT_EQ(wheel.Turn(50), std::vector<Event>{kIn});
  // 30 is left over: a notch back makes no step out yet.
  EXPECT_TRUE(wheel.Turn(-kWheelNotch).empty());
  EXPECT_EQ(wheel.Turn(-30), std::vector<Event>{kOut});
  EXPECT_TRUE(wheel.Turn(0).empty());
}

}  // namespace
