// SPDX-License-Identifier: Apache-2.0
// Where the main window opens: its outer top-left corner at a fixed point of
// the screen, moved only as far as needed to keep the whole window inside
// the screen's available area (the screen less its panels and docks).
#pragma once

#include <cstdint>

namespace dictionary {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct ScreenArea {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The outer top-left corner the main window asks for.
inline constexpr ScreenPoint kWindowCorner{608, 360};

// Returns the outer top-left corner for a window of outer size width x height
// on a screen whose available area is area: kWindowCorner when the window
// fits there whole; otherwise the nearest corner that keeps it inside, with
// its left or top edge on the area's where it is wider or taller than area.
ScreenPoint WindowCorner(int32_t width, int32_t height, const ScreenArea& area);

// Returns wanted, or the nearest corner to it that keeps a window of outer
// size width x height inside area, as WindowCorner does for kWindowCorner.
ScreenPoint KeptInside(ScreenPoint wanted, int32_t width, int32_t height, const ScreenArea& area);

}  // namespace dictionary
