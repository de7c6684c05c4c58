// SPDX-License-Identifier: Apache-2.0
// Scaling of an integer by a ratio, rounded the way Windows' MulDiv rounds;
// the interface font's pixel size is computed with it.
#pragma once

#include <cstdint>

namespace dictionary {

// Returns number * numerator / denominator computed without overflow and
// rounded half away from zero; -1 when denominator is 0 or the result does
// not fit in 32 bits.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// Returns the pixel size of a font of points at dotsPerInch dots per inch.
inline int32_t PointsToPixels(int32_t points, int32_t dotsPerInch) { return MulDiv(points, dotsPerInch, 72); }

}  // namespace dictionary
