// SPDX-License-Identifier: Apache-2.0
// The banner picture across the top of the window: a complete 350 x 37
// 24-bit BMP file carried as a resource of the program.
#pragma once

#include <windows.h>

namespace dictionary {

// The resource number of the stored BMP file (RCDATA).
inline constexpr int kBannerResource = 101;

// Returns the banner as a 32-bit device-independent bitmap of the stored
// size; nullptr when the resource is missing or is no uncompressed 24-bit
// BMP. The caller deletes it.
HBITMAP LoadBanner(HINSTANCE instance);

}  // namespace dictionary
