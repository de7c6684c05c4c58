// SPDX-License-Identifier: Apache-2.0
// Each axis is placed on its own: the wanted coordinate is pulled back from
// the far edge first and then from the near one, so the near edge wins for a
// window larger than the area and the title bar stays reachable.
#include "app/window_placement.hpp"

#include <algorithm>

namespace dictionary {

namespace {

int32_t Place(int32_t wanted, int32_t size, int32_t areaStart, int32_t areaSize) {
  return std::max(std::min(wanted, areaStart + areaSize - size), areaStart);
}

}  // namespace

ScreenPoint KeptInside(ScreenPoint wanted, int32_t width, int32_t height, const ScreenArea& area) {
  return ScreenPoint{Place(wanted.x, width, area.x, area.width), Place(wanted.y, height, area.y, area.height)};
}

ScreenPoint WindowCorner(int32_t width, int32_t height, const ScreenArea& area) {
  return KeptInside(kWindowCorner, width, height, area);
}

}  // namespace dictionary
