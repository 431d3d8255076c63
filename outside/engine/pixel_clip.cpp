/*
 * Cuts polylines and rings to a pixel box. ClipPolyline clips each segment by Liang-Barsky and
 * begins a new part wherever a segment enters the box after its start or leaves before its end, so
 * each part is a run that stays inside. ClipRing runs Sutherland-Hodgman against the left, right,
 * top and bottom edges in turn, each pass taking the previous pass's ring, with crossings found by
 * interpolating to the edge's coordinate.
 */
#include "outside/engine/pixel_clip.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Liang-Barsky: the part of the segment a-b inside the box, as parameters along it.
bool ClipSegment(const PixelPoint& a, const PixelPoint& b, const PixelBox& box, double* t0,
                 double* t1) {
  // p and q pair each edge, left, right, top and bottom, with the segment's motion across it; top
  // is the smaller y.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  *t0 = 0;
  *t1 = 1;
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge is wholly outside when its start is outside that edge.
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment enters across that edge: from (-10, 5) to (10, 5) in a box
    // from 0 to 10, the left edge gives t0 = 10 / 20 = 0.5 and the right t1 = 1, leaving (0, 5) to
    // (10, 5).
    if (p[i] < 0)
      *t0 = std::max(*t0, t);
    else
      *t1 = std::min(*t1, t);
    if (*t0 > *t1)
      return false;
  }
  return true;
}

PixelPoint Along(const PixelPoint& a, const PixelPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// One step of Sutherland-Hodgman: the ring cut by one edge of the box.
template <typename Inside, typename Cross>
std::vector<PixelPoint> CutBy(const std::vector<PixelPoint>& ring, Inside inside, Cross cross) {
  std::vector<PixelPoint> cut;
  cut.reserve(ring.size() + 4);
  for (size_t i = 0; i < ring.size(); ++i) {
    const PixelPoint& current = ring[i];
    // For the first point the previous is the last, closing the ring.
    const PixelPoint& previous = ring[(i + ring.size() - 1) % ring.size()];
    if (inside(current)) {
      if (!inside(previous))
        cut.push_back(cross(previous, current));
      cut.push_back(current);
    } else if (inside(previous)) {
      cut.push_back(cross(previous, current));
    }
  }
  return cut;
}

}  // namespace

std::vector<std::vector<PixelPoint>> ClipPolyline(const std::vector<PixelPoint>& points,
                                                  const PixelBox& box) {
  std::vector<std::vector<PixelPoint>> parts;
  std::vector<PixelPoint> part;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    double t0 = 0, t1 = 0;
    if (!ClipSegment(points[i], points[i + 1], box, &t0, &t1)) {
      if (part.size() > 1)
        parts.push_back(std::move(part));
      part.clear();
      continue;
    }
    // A part begins when none is open or the segment enters partway along.
    if (part.empty() || t0 > 0) {
      if (part.size() > 1)
        parts.push_back(std::move(part));
      part.clear();
      part.push_back(Along(points[i], points[i + 1], t0));
    }
    part.push_back(Along(points[i], points[i + 1], t1));
    // The segment leaves the box before its end, so the part ends here.
    if (t1 < 1) {
      parts.push_back(std::move(part));
      part.clear();
    }
  }
  if (part.size() > 1)
    parts.push_back(std::move(part));
  return parts;
}

std::vector<PixelPoint> ClipRing(const std::vector<PixelPoint>& ring, const PixelBox& box) {
  const auto at_x = [](double x) {
    return [x](const PixelPoint& a, const PixelPoint& b) {
      return Along(a, b, (x - a.x) / (b.x - a.x));
    };
  };
  const auto at_y = [](double y) {
    return [y](const PixelPoint& a, const PixelPoint& b) {
      return Along(a, b, (y - a.y) / (b.y - a.y));
    };
  };
  std::vector<PixelPoint> cut = ring;
  cut = CutBy(
      cut, [&](const PixelPoint& p) { return p.x >= box.left; }, at_x(box.left));
  cut = CutBy(
      cut, [&](const PixelPoint& p) { return p.x <= box.right; }, at_x(box.right));
  cut = CutBy(
      cut, [&](const PixelPoint& p) { return p.y >= box.top; }, at_y(box.top));
  cut = CutBy(
      cut, [&](const PixelPoint& p) { return p.y <= box.bottom; }, at_y(box.bottom));
  return cut;
}

}  // namespace engine
