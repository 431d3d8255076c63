#include "outside/engine/drive_time_zone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>
#include <unordered_map>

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

double DistanceToSegment(double px, double py, const PlanePoint& a, const PlanePoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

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

  void Widen(const PlanePoint& a, const PlanePoint& b) {
    const auto [i0, j0] = Cell(std::min(a.x, b.x) - margin_, std::min(a.y, b.y) - margin_);
    const auto [i1, j1] = Cell(std::max(a.x, b.x) + margin_, std::max(a.y, b.y) + margin_);
    for (int j = std::max(j0, 0); j <= std::min(j1, height_ - 1); ++j) {
      for (int i = std::max(i0, 0); i <= std::min(i1, width_ - 1); ++i) {
        if (DistanceToSegment(x0_ + (i + 0.5) * cell_, y0_ + (j + 0.5) * cell_, a, b) <= margin_)
          on_[At(i, j)] = 1;
      }
    }
  }

  // Only the cells joined side by side to the start's cell stay.
  void KeepPartAround(std::pair<int, int> start) {
    on_[At(start.first, start.second)] = 1;
    std::vector<uint8_t> kept(on_.size(), 0);
    std::vector<std::pair<int, int>> stack{start};
    kept[At(start.first, start.second)] = 1;
    while (!stack.empty()) {
      const auto [i, j] = stack.back();
      stack.pop_back();
      for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (On(i + di, j + dj) && !kept[At(i + di, j + dj)]) {
          kept[At(i + di, j + dj)] = 1;
          stack.push_back({i + di, j + dj});
        }
      }
    }
    on_ = std::move(kept);
  }

  // Two cells that touch only at a corner would make an outline meet itself there: the corner's
  // empty cells are filled until no such corner is left.
  void FillSaddles() {
    for (bool changed = true; changed;) {
      changed = false;
      for (int j = 0; j + 1 < height_; ++j) {
        for (int i = 0; i + 1 < width_; ++i) {
          const bool a = On(i, j), b = On(i + 1, j), c = On(i, j + 1), d = On(i + 1, j + 1);
          if (a == d && b == c && a != b) {
            on_[a ? At(i + 1, j) : At(i, j)] = 1;
            changed = true;
          }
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
      if (!On(i, j))
        continue;
      if (!On(i, j - 1))
        leaving[point(i, j)] = kEast;
      if (!On(i + 1, j))
        leaving[point(i + 1, j)] = kNorth;
      if (!On(i, j + 1))
        leaving[point(i + 1, j + 1)] = kWest;
      if (!On(i - 1, j))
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
  std::unordered_map<uint32_t, double> hours;  // per node reached, only the few a zone reaches
  using Entry = std::pair<double, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  const auto reach = [&](uint32_t edge, const LatLon& from, double at, double share) {
    const GraphEdge& e = graph.Edge(edge);
    const double needed = share * cost.Of(edge);
    if (at + needed <= limit) {
      stretches.emplace_back(from, graph.Node(e.to));
      const auto [found, added] = hours.try_emplace(e.to, at + needed);
      if (added || at + needed < found->second) {
        found->second = at + needed;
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
  while (!queue.empty()) {
    const auto [at, node] = queue.top();
    queue.pop();
    if (at > hours[node])
      continue;
    for (uint32_t edge = graph.FirstEdge(node); edge < graph.FirstEdge(node + 1); ++edge)
      reach(edge, graph.Node(node), at, 1);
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
