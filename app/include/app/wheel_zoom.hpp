// SPDX-License-Identifier: Apache-2.0
// Ctrl+wheel as text size steps, for both windows: a notch of the wheel is
// one step; touchpads and fine wheels send parts of a notch, which add up
// until they make one.
#pragma once

#include <cstdint>
#include <vector>

#include "app/events.hpp"

namespace dictionary {

// The turn of a wheel that both systems report for one notch.
inline constexpr int32_t kWheelNotch = 120;

class WheelZoom {
 public:
  // Adds a turn of delta (positive away from the user) made with Ctrl held;
  // returns the kTextSize events of the notches it completes, kZoomIn for
  // each one away from the user, kZoomOut for each one towards.
  std::vector<Event> Turn(int32_t delta);

 private:
  int32_t turn_ = 0;
};

}  // namespace dictionary
