// Small rectangle and point arithmetic for the window system (right and bottom exclusive).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/gfx/geometry.h"

namespace platform::ui {

// Window positions and sizes stay within this: far beyond any screen, and small enough that
// sums of nested positions stay in range.
inline constexpr int kCoordinateLimit = 1 << 24;

inline int ClampCoordinate(int value) {
  return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}
inline int ClampExtent(int value) {
  return std::clamp(value, 0, kCoordinateLimit);
}

inline bool RectContains(const gfx::Rect& rect, gfx::Point point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

inline gfx::Rect IntersectRects(const gfx::Rect& a, const gfx::Rect& b) {
  const gfx::Rect result{std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return result.empty() ? gfx::Rect{} : result;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline gfx::Rect UnionRects(const gfx::Rect& a, const gfx::Rect& b) {
  if (a.empty())
    return b;
  if (b.empty())
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// A 64-bit sum brought back into int range, so that deep nesting or extreme positions cannot
// overflow coordinate arithmetic.
inline int SaturateToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline gfx::Point OffsetPoint(gfx::Point point, int64_t dx, int64_t dy) {
  return {SaturateToInt(point.x + dx), SaturateToInt(point.y + dy)};
}

// 'point' in coordinates whose origin lies at 'origin'.
inline gfx::Point RelativeTo(gfx::Point point, gfx::Point origin) {
  return OffsetPoint(point, -int64_t{origin.x}, -int64_t{origin.y});
}

inline gfx::Rect OffsetRect(const gfx::Rect& rect, int dx, int dy) {
  return {SaturateToInt(int64_t{rect.left} + dx), SaturateToInt(int64_t{rect.top} + dy),
          SaturateToInt(int64_t{rect.right} + dx), SaturateToInt(int64_t{rect.bottom} + dy)};
}

}  // namespace platform::ui
