// SPDX-License-Identifier: Apache-2.0
// The steps are those of the common browsers, so that 200% is one of them;
// a zoom between two steps (one saved by hand) moves to the nearer step in
// the direction asked.
#include "app/text_zoom.hpp"

#include <algorithm>
#include <array>

#include "app/mul_div.hpp"
#include "app/window_layout.hpp"

namespace dictionary {

namespace {

constexpr std::array<int32_t, 13> kSteps = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

}  // namespace

int32_t BoundedZoom(int32_t percent) {
  if (percent <= 0) return kNormalZoom;
  return std::clamp(percent, kSmallestZoom, kLargestZoom);
}

int32_t NextZoom(int32_t percent, int32_t request) {
  const int32_t now = BoundedZoom(percent);
  if (request == kZoomIn) {
    const auto* larger = std::upper_bound(kSteps.begin(), kSteps.end(), now);
    return larger == kSteps.end() ? kLargestZoom : *larger;
  }
  if (request == kZoomOut) {
    const auto* notSmaller = std::lower_bound(kSteps.begin(), kSteps.end(), now);
    return notSmaller == kSteps.begin() ? kSmallestZoom : *(notSmaller - 1);
  }
  return kNormalZoom;
}

int32_t ZoomedDpi(int32_t dotsPerInch, int32_t percent) { return MulDiv(dotsPerInch, percent, kNormalZoom); }

int32_t FittingZoom(int32_t percent, int32_t dotsPerInch, int32_t frameWidth, int32_t frameHeight,
                    const ScreenArea& area) {
  const auto fits = [&](int32_t zoom) {
    const int32_t dpi = ZoomedDpi(dotsPerInch, zoom);
    return ScaleToDpi(kClientWidth, dpi) + frameWidth <= area.width &&
           ScaleToDpi(kClientHeight, dpi) + frameHeight <= area.height;
  };
  int32_t zoom = BoundedZoom(percent);
  while (zoom > kSmallestZoom && !fits(zoom)) zoom = NextZoom(zoom, kZoomOut);
  return zoom;
}

void ZoomText(View& view, int32_t request) {
  const int32_t zoom = NextZoom(view.TextZoom(), request);
  if (zoom != view.TextZoom()) view.SetTextZoom(zoom);
}

}  // namespace dictionary
