/*
 * Fills one pixel row at a time, over the rows between the rings' highest and lowest points,
 * clipped to the bitmap. For each row it samples the row's centre line, collects the x of every
 * ring edge crossing it, sorts them and fills between alternate pairs. All rings share one
 * crossing list, so a hole's crossings cancel the outer ring's and the hole stays empty.
 */
#include "tools/overview_map/ring_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace overview_map {

void FillRings(platform::gfx::DeviceContext& dc, const std::vector<PixelRing>& rings,
               platform::gfx::ColorRef color) {
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  for (const PixelRing& ring : rings) {
    for (const PixelPoint& point : ring) {
      top = std::min(top, point.y);
      bottom = std::max(bottom, point.y);
    }
  }
  const int first_row = std::max(0, static_cast<int>(std::floor(top)));
  const int last_row = std::min(dc.bitmap().height() - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<double> crossings;
  for (int row = first_row; row <= last_row; ++row) {
    const double y = row + 0.5;
    crossings.clear();
    for (const PixelRing& ring : rings) {
      for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const PixelPoint& a = ring[i];
        const PixelPoint& b = ring[i + 1];
        // The half-open test counts a vertex lying exactly on the line once, not twice, and never
        // accepts a horizontal edge, so the division below never has b.y equal to a.y. Only
        // consecutive stored points form edges.
        if ((a.y <= y) != (b.y <= y))
          crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int left = static_cast<int>(std::lround(crossings[i]));
      const int right = static_cast<int>(std::lround(crossings[i + 1]));
      if (left < right)
        dc.FillRect({left, row, right, row + 1}, color);
    }
  }
}

}  // namespace overview_map
