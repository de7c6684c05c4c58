// SPDX-License-Identifier: Apache-2.0
// The zoom of the main window: a few steps between half and three times its
// size, as browsers zoom a page. The whole window grows as on a display of
// higher scale: its layout, font and banner are drawn at the zoom's share of
// the dots per inch, so that it shows the same lines in larger type; a zoom
// is shown only as far as the window then fits the screen's work area.
#pragma once

#include <cstdint>

#include "app/view.hpp"
#include "app/window_placement.hpp"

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

// Returns the dots per inch at which the window is laid out at zoom percent
// on a monitor of dotsPerInch.
int32_t ZoomedDpi(int32_t dotsPerInch, int32_t percent);

// Returns percent (bounded), or the largest zoom below it at which the
// window fits inside area: its client area the layout's at ZoomedDpi, its
// frame adding frameWidth and frameHeight. kSmallestZoom when none fits.
int32_t FittingZoom(int32_t percent, int32_t dotsPerInch, int32_t frameWidth, int32_t frameHeight,
                    const ScreenArea& area);

// Shows the view at the zoom that request asks for; does nothing when that
// is the zoom shown.
void ZoomText(View& view, int32_t request);

}  // namespace dictionary
