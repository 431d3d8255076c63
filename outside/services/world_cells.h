// What the service's made-up world is built from: a fixed scale from degrees to metres and a
// hash that gives every grid cell its own lasting value.
#pragma once

#include <cstdint>

namespace services {

// One scale for longitude everywhere (that of latitude 40, the middle of the service's
// country) keeps degrees-to-metres linear, so boxes and tiles join in every direction.
inline constexpr double kMetresPerDegreeEast = 85'394.0;
inline constexpr double kMetresPerDegreeNorth = 110'574.0;

// A well-mixed value for a cell of a grid; `seed` tells grids apart.
inline uint32_t CellHash(int64_t x, int64_t y, uint32_t seed) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

}  // namespace services
