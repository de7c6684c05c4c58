// SPDX-License-Identifier: Apache-2.0
// What is left of a notch is kept for the next turn, in either direction.
#include "app/wheel_zoom.hpp"

namespace dictionary {

std::vector<Event> WheelZoom::Turn(int32_t delta) {
  std::vector<Event> steps;
  turn_ += delta;
  for (; turn_ >= kWheelNotch; turn_ -= kWheelNotch) steps.push_back(ControlEvent(kTextSize, kZoomIn));
  for (; turn_ <= -kWheelNotch; turn_ += kWheelNotch) steps.push_back(ControlEvent(kTextSize, kZoomOut));
  return steps;
}

}  // namespace dictionary
