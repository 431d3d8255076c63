#include "outside/engine/drive_time_zone.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/route_search.h"

namespace engine {

namespace {

// Kilometres east and north of the start, where the margin is a plain distance.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

constexpr double kKmPerDegree = 6378.15 * std::numbers::pi / 180;
// The finest grid cell, and the most cells along a side (a day's zone stays a few megabytes).
constexpr double kFinestCellKm = kZoneMarginKm / 2;
constexpr double kMostCells = 1500;

class LocalPlane {
 public:
  explicit LocalPlane(const LatLon& origin)
      : origin_(origin),
        east_km_(kKmPerDegree *
                 std::max(std::cos(origin.latitude * std::numbers::pi / 180), 0.01)) {}
  PlanePoint To(const LatLon& p) const {
    return {(p.longitude - origin_.longitude) * east_km_,
            (p.latitude - origin_.latitude) * kKmPerDegree};
  }
  LatLon From(const PlanePoint& p) const {
    return {origin_.latitude + p.y / kKmPerDegree, origin_.longitude + p.x / east_km_};
  }

 private:
  LatLon origin_;
  double east_km_;
};

// The cells within the margin of a reached road, on a grid around them; its outline is traced
// along cell sides, which gives rings that never cross themselves or each other.
class ZoneGrid {
 public:
  explicit ZoneGrid(const std::vector<std::pair<PlanePoint, PlanePoint>>& stretches) {
    double west = 0, east = 0, south = 0, north = 0;
    for (const auto& [a, b] : stretches) {
      west = std::min({west, a.x, b.x});
      east = std::max({east, a.x, b.x});
      south = std::min({south, a.y, b.y});
      north = std::max({north, a.y, b.y});
    }
    cell_ = std::max(kFinestCellKm, std::max(east - west, north - south) / kMostCells);
    margin_ = std::max(kZoneMarginKm, 1.5 * cell_);
    // Two empty cells all round, so that every outline closes inside the grid.
    const double pad = margin_ + 2 * cell_;
    x0_ = west - pad;
    y0_ = south - pad;
    width_ = static_cast<int>(std::ceil((east - west + 2 * pad) / cell_));
    height_ = static_cast<int>(std::ceil((north - south + 2 * pad) / cell_));
    on_.assign(static_cast<size_t>(width_) * height_, 0);
    for (const auto& [a, b] : stretches)
      Widen(a, b);
    KeepPartAround(Cell(0, 0));
    FillSaddles();
  }

  // The rings round the filled cells, each as plane points at its corners: the outer ring
  // counter-clockwise first, then the holes.
  std::vector<std::vector<PlanePoint>> Rings() const;

 private:
  size_t At(int i, int j) const { return static_cast<size_t>(j) * width_ + i; }
  bool On(int i, int j) const {
    return i >= 0 && j >= 0 && i < width_ && j < height_ && on_[At(i, j)] != 0;
  }
  std::pair<int, int> Cell(double x, double y) const {
    return {static_cast<int>(std::floor((x - x0_) / cell_)),
            static_cast<int>(std::floor((y - y0_) / cell_))};
  }

  // Fills the cells whose centres lie within the margin of the stretch from a to b: row by row,
  // the span where the row's centre line crosses the capsule round the stretch (convex, so one
  // span: the union of the spans through the discs at its ends and through the band between).
  void Widen(const PlanePoint& a, const PlanePoint& b) {
    const int j0 = std::max(CeilToInt((std::min(a.y, b.y) - margin_ - y0_) / cell_ - 0.5), 0);
    const int j1 =
        std::min(FloorToInt((std::max(a.y, b.y) + margin_ - y0_) / cell_ - 0.5), height_ - 1);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // The band holds the points p with 0 <= (p - a)·d <= |d|² and |(p - a)×d| <= margin·|d|.
    const double half_width = margin_ * std::sqrt(length2);
    const double per_dx = dx != 0 ? 1 / dx : 0, per_dy = dy != 0 ? 1 / dy : 0;
    const double margin2 = margin_ * margin_;
    for (int j = j0; j <= j1; ++j) {
      const double y = y0_ + (j + 0.5) * cell_;
      double west = std::numeric_limits<double>::infinity();
      double east = -west;
      for (const PlanePoint& end : {a, b}) {
        const double reach2 = margin2 - (y - end.y) * (y - end.y);
        if (reach2 >= 0) {
          const double reach = std::sqrt(reach2);
          west = std::min(west, end.x - reach);
          east = std::max(east, end.x + reach);
        }
      }
      if (length2 > 0) {
        const double up = y - a.y;
        double low = -std::numeric_limits<double>::infinity(), high = -low;
        if (dx != 0) {
          const double x1 = a.x - up * dy * per_dx, x2 = a.x + (length2 - up * dy) * per_dx;
          low = std::min(x1, x2);
          high = std::max(x1, x2);
        } else if (up * dy < 0 || up * dy > length2) {
          high = low;
        }
        if (dy != 0) {
          const double x1 = a.x + (up * dx - half_width) * per_dy;
          const double x2 = a.x + (up * dx + half_width) * per_dy;
          low = std::max(low, std::min(x1, x2));
          high = std::min(high, std::max(x1, x2));
        } else if (std::abs(up * dx) > half_width) {
          high = low;
        }
        if (low < high) {
          west = std::min(west, low);
          east = std::max(east, high);
        }
      }
      if (west > east)
        continue;
      const int i0 = std::max(CeilToInt((west - x0_) / cell_ - 0.5), 0);
      const int i1 = std::min(FloorToInt((east - x0_) / cell_ - 0.5), width_ - 1);
      if (i0 <= i1)
        std::fill(on_.begin() + At(i0, j), on_.begin() + At(i1, j) + 1, 1);
    }
  }
  // Rounding that stays inline (std::floor and std::ceil are library calls on plain x86-64);
  // only for values well inside the range of int.
  static int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
  }
  static int CeilToInt(double v) {
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
  }

  // Only the cells joined side by side to the start's cell stay: they are marked in place, then
  // the rest cleared. No filled cell lies on the grid's edge, so every filled cell's four
  // neighbours are in the grid.
  void KeepPartAround(std::pair<int, int> start) {
    constexpr uint8_t kKept = 2;
    const size_t across = static_cast<size_t>(width_);
    std::vector<size_t> stack{At(start.first, start.second)};
    on_[stack.back()] = kKept;
    while (!stack.empty()) {
      const size_t cell = stack.back();
      stack.pop_back();
      for (const size_t next : {cell + 1, cell - 1, cell + across, cell - across}) {
        if (on_[next] == 1) {
          on_[next] = kKept;
          stack.push_back(next);
        }
      }
    }
    for (uint8_t& cell : on_)
      cell = cell == kKept;
  }

  // Two cells that touch only at a corner would make an outline meet itself there: one of the
  // corner's empty cells is filled, and the corners round a filled cell are looked at again,
  // until no such corner is left. A filled cell lies between filled ones, so the filled cells
  // never reach the grid's edge.
  void FillSaddles() {
    std::vector<std::pair<int, int>> corners;  // lower left cells of 2 by 2 blocks to look at
    const auto fill_if_saddle = [&](int i, int j) {
      const bool a = On(i, j), b = On(i + 1, j), c = On(i, j + 1), d = On(i + 1, j + 1);
      if (a != d || b != c || a == b)
        return;
      const auto [fi, fj] = a ? std::pair{i + 1, j} : std::pair{i, j};
      on_[At(fi, fj)] = 1;
      for (const auto& [ci, cj] : {std::pair{fi - 1, fj - 1}, {fi, fj - 1}, {fi - 1, fj}, {fi, fj}})
        corners.emplace_back(ci, cj);
    };
    for (int j = 0; j + 1 < height_; ++j) {
      const uint8_t* below = &on_[At(0, j)];
      const uint8_t* above = below + width_;
      for (int i = 0; i + 1 < width_; ++i) {
        if (below[i] == above[i + 1] && below[i + 1] == above[i] && below[i] != below[i + 1])
          fill_if_saddle(i, j);
        while (!corners.empty()) {
          const auto [ci, cj] = corners.back();
          corners.pop_back();
          fill_if_saddle(ci, cj);
        }
      }
    }
  }

  double cell_ = kFinestCellKm;
  double margin_ = kZoneMarginKm;
  double x0_ = 0;
  double y0_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> on_;
};

std::vector<std::vector<PlanePoint>> ZoneGrid::Rings() const {
  // Sides between a filled and an empty cell, directed with the filled cell on the left; without
  // corners where cells touch diagonally, each grid point starts at most one of them.
  enum Step : int8_t { kNone = -1, kEast, kNorth, kWest, kSouth };
  constexpr int kDx[] = {1, 0, -1, 0};
  constexpr int kDy[] = {0, 1, 0, -1};
  const int points_across = width_ + 1;
  std::vector<int8_t> leaving(static_cast<size_t>(points_across) * (height_ + 1), kNone);
  const auto point = [points_across](int x, int y) {
    return static_cast<size_t>(y) * points_across + x;
  };
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      // A filled cell is never on the grid's edge, so its neighbours are all in the grid.
      const size_t cell = At(i, j);
      if (!on_[cell])
        continue;
      if (!on_[cell - width_])
        leaving[point(i, j)] = kEast;
      if (!on_[cell + 1])
        leaving[point(i + 1, j)] = kNorth;
      if (!on_[cell + width_])
        leaving[point(i + 1, j + 1)] = kWest;
      if (!on_[cell - 1])
        leaving[point(i, j + 1)] = kSouth;
    }
  }
  std::vector<std::vector<PlanePoint>> rings;
  std::vector<double> areas;
  for (int y = 0; y <= height_; ++y) {
    for (int x = 0; x <= points_across - 1; ++x) {
      if (leaving[point(x, y)] == kNone)
        continue;
      std::vector<PlanePoint> ring;
      double area = 0;
      int px = x, py = y;
      const int8_t first = leaving[point(x, y)];
      int8_t last = kNone;
      while (leaving[point(px, py)] != kNone) {
        const int8_t step = leaving[point(px, py)];
        leaving[point(px, py)] = kNone;
        if (step != last)
          ring.push_back({x0_ + px * cell_, y0_ + py * cell_});
        const int nx = px + kDx[step], ny = py + kDy[step];
        area += static_cast<double>(px) * ny - static_cast<double>(nx) * py;
        px = nx;
        py = ny;
        last = step;
      }
      // The start is a corner unless the ring arrives going the way it left.
      if (ring.size() > 1 && last == first)
        ring.erase(ring.begin());
      rings.push_back(std::move(ring));
      areas.push_back(area);
    }
  }
  // The outer ring runs counter-clockwise (positive area) and holds the others.
  const auto outer = std::max_element(areas.begin(), areas.end()) - areas.begin();
  std::swap(rings[0], rings[static_cast<size_t>(outer)]);
  return rings;
}

LatLon Between(const LatLon& a, const LatLon& b, double t) {
  return {a.latitude + t * (b.latitude - a.latitude),
          a.longitude + t * (b.longitude - a.longitude)};
}

// The stretches of road reached: from where the search reached an edge's start, as far along it
// as the time left allows.
std::vector<std::pair<LatLon, LatLon>> ReachedStretches(const WorldIndex& index,
                                                        const RouteCost& cost,
                                                        const RoadPoint& start, double limit) {
  const RoadGraph& graph = index.graph;
  std::vector<std::pair<LatLon, LatLon>> stretches;
  // Per node, the soonest it is reached: a flat array, which costs less than a map of the few
  // nodes a zone reaches even on a large world.
  std::vector<double> hours(graph.NodeCount(), std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  const auto reach = [&](uint32_t edge, const LatLon& from, double at, double share) {
    const GraphEdge& e = graph.Edge(edge);
    const double needed = share * cost.Of(edge);
    if (at + needed <= limit) {
      stretches.emplace_back(from, graph.Node(e.to));
      if (at + needed < hours[e.to]) {
        hours[e.to] = at + needed;
        queue.push({at + needed, e.to});
      }
    } else if (needed > 0) {
      stretches.emplace_back(from, Between(from, graph.Node(e.to), (limit - at) / needed));
    }
  };
  stretches.emplace_back(start.position, start.position);
  if (const uint32_t along = graph.Along(start.road, start.segment); along != kNoEdge)
    reach(along, start.position, 0, 1 - start.t);
  if (const uint32_t against = graph.Against(start.road, start.segment); against != kNoEdge)
    reach(against, start.position, 0, start.t);
  // A segment driven whole from both ends is widened once: the way back along an edge is left
  // out when the node it leads to was settled and drove the same segment whole towards here.
  std::vector<uint8_t> settled(graph.NodeCount(), 0);
  const auto driven_whole = [&](uint32_t from, uint32_t to, uint32_t road) {
    for (uint32_t edge = graph.FirstEdge(from); edge < graph.FirstEdge(from + 1); ++edge) {
      const GraphEdge& e = graph.Edge(edge);
      if (e.to == to && e.road == road && hours[from] + cost.Of(edge) <= limit)
        return true;
    }
    return false;
  };
  while (!queue.empty()) {
    const auto [at, node] = queue.top();
    queue.pop();
    if (at > hours[node])
      continue;
    settled[node] = 1;
    for (uint32_t edge = graph.FirstEdge(node); edge < graph.FirstEdge(node + 1); ++edge) {
      const GraphEdge& e = graph.Edge(edge);
      if (!settled[e.to] || !driven_whole(e.to, node, e.road))
        reach(edge, graph.Node(node), at, 1);
    }
  }
  return stretches;
}

}  // namespace

std::optional<ZoneOutline> DriveTimeZone(const WorldIndex& index, const double speeds_kmh[9],
                                         const LatLon& start, double minutes, std::string* error) {
  const std::optional<RoadPoint> point = NearestRoadPoint(index, start);
  if (!point || point->km_away > kMaxSnapKm) {
    *error = "Unable to create a drive-time zone: there is no road near the location.";
    return std::nullopt;
  }
  const RouteCost cost{index.graph, speeds_kmh, kPreferQuickest};
  const LocalPlane plane(point->position);
  std::vector<std::pair<PlanePoint, PlanePoint>> stretches;
  for (const auto& [from, to] :
       ReachedStretches(index, cost, *point, std::max(minutes, 0.0) / 60.0)) {
    stretches.emplace_back(plane.To(from), plane.To(to));
  }
  std::vector<std::vector<PlanePoint>> rings = ZoneGrid(stretches).Rings();
  const auto to_positions = [&plane](const std::vector<PlanePoint>& ring) {
    std::vector<LatLon> positions;
    positions.reserve(ring.size());
    for (const PlanePoint& corner : ring)
      positions.push_back(plane.From(corner));
    return positions;
  };
  ZoneOutline zone;
  zone.outline = to_positions(rings.front());
  for (size_t i = 1; i < rings.size(); ++i)
    zone.holes.push_back(to_positions(rings[i]));
  return zone;
}

}  // namespace engine
