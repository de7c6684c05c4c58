// SPDX-License-Identifier: Apache-2.0
// MulDiv with a 64-bit intermediate product; the quotient is rounded on its
// magnitude and the sign put back, so halves round away from zero.
#include "app/mul_div.hpp"

#include <cstdlib>
#include <limits>

namespace dictionary {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const uint64_t magnitude = static_cast<uint64_t>(std::llabs(product));
  const uint64_t divisor = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(denominator)));
  const uint64_t quotient = (magnitude + divisor / 2) / divisor;
  if (quotient > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return -1;
  const int32_t result = static_cast<int32_t>(quotient);
  return negative ? -result : result;
}

}  // namespace dictionary
