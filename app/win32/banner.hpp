// SPDX-License-Identifier: Apache-2.0
// The banner picture across the top of the window: complete 24-bit BMP
// files carried as resources of the program, 350 x 37 and 700 x 74, from
// which the bitmap for a monitor's dots per inch is made.
#pragma once

#include <windows.h>

#include <cstdint>

namespace dictionary {

// The resource numbers of the stored BMP files (RCDATA) at 1x and 2x.
inline constexpr int kBannerResource = 101;
inline constexpr int kBanner2xResource = 102;

// Returns the banner as a 32-bit device-independent bitmap for dotsPerInch:
// the 1x picture as stored at 96, else the 2x picture scaled to the layout's
// banner size at that dpi (350 x 37 scaled by dotsPerInch / 96). nullptr when
// the resource is missing or is no uncompressed 24-bit BMP. The caller
// deletes it.
HBITMAP LoadBanner(HINSTANCE instance, int32_t dotsPerInch);

}  // namespace dictionary
