// SPDX-License-Identifier: Apache-2.0
// Sixteen bytes at a time, in the compiler's portable vectors: the scans of
// a column look at a block of bytes in a few instructions instead of one byte
// after another.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace recorddb::lanes {

using Bytes = unsigned char __attribute__((vector_size(16)));
// What comparing two blocks gives: all ones in each lane that holds equal bytes.
using Mask = signed char __attribute__((vector_size(16)));

inline constexpr size_t kWidth = 16;

// The sixteen bytes from at, which must all be readable.
inline Bytes Load(const char* at) {
  Bytes block;
  std::memcpy(&block, at, sizeof block);
  return block;
}

// Every lane holding byte.
inline Bytes Splat(unsigned char byte) { return Bytes{} + byte; }

// Bit i set where lane i of mask is set.
inline uint32_t Bits(Mask mask) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  uint32_t bits = 0;
  for (unsigned i = 0; i < kWidth; ++i) bits |= static_cast<uint32_t>(mask[i] & 1) << i;
  return bits;
#endif
}

// Lanes 0 .. count - 1 set, the others clear; count <= 16.
inline Mask First(size_t count) {
  const Bytes index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return index < Splat(static_cast<unsigned char>(count));
}

// The sum of the lanes of counts, each counted as unsigned, when it is below 256.
inline uint32_t Sum(Bytes counts) {
  uint64_t half[2];
  std::memcpy(half, &counts, sizeof half);
  return static_cast<uint32_t>(((half[0] + half[1]) * 0x0101010101010101u) >> 56);
}

}  // namespace recorddb::lanes
