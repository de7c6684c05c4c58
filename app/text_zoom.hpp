// SPDX-License-Identifier: Apache-2.0
// The text size of the result list and the entry pane: a few steps between
// half and three times the interface font's size, as browsers zoom a page.
#pragma once

#include <cstdint>

#include "app/view.hpp"

namespace dictionary {

inline constexpr int32_t kSmallestZoom = 50;
inline constexpr int32_t kNormalZoom = 100;
inline constexpr int32_t kLargestZoom = 300;

// Returns percent brought within kSmallestZoom to kLargestZoom; kNormalZoom
// for a value that cannot be a zoom (0 or less).
int32_t BoundedZoom(int32_t percent);

// Returns the zoom after request (kZoomIn, kZoomOut or kZoomReset) from
// percent: the next step up or down, or kNormalZoom.
int32_t NextZoom(int32_t percent, int32_t request);

// Shows the view's list and entry pane at the zoom that request asks for;
// does nothing when that is the zoom shown.
void ZoomText(View& view, int32_t request);

}  // namespace dictionary
