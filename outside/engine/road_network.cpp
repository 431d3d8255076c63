#include "outside/engine/road_network.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <queue>

#include "outside/engine/view.h"

namespace engine {

namespace {

// Junctions are road points that coincide to about a metre.
std::pair<int64_t, int64_t> KeyOf(const LatLon& point) {
  return {std::llround(point.latitude * 1e5), std::llround(point.longitude * 1e5)};
}

struct NodeIndex {
  RoadNetwork& network;
  std::map<std::pair<int64_t, int64_t>, size_t> index;

  size_t Node(const LatLon& point) {
    const auto [found, added] = index.emplace(KeyOf(point), network.nodes.size());
    if (added) {
      network.nodes.push_back(point);
      network.edges.emplace_back();
    }
    return found->second;
  }
};

// Points along a segment no further apart than this, so that a zone follows its roads.
constexpr double kStepKm = 0.25;

std::vector<LatLon> Densified(const std::vector<LatLon>& points) {
  std::vector<LatLon> dense{points.front()};
  for (size_t i = 1; i < points.size(); ++i) {
    const int steps =
        std::max(1, static_cast<int>(std::ceil(DistanceKm(points[i - 1], points[i]) / kStepKm)));
    for (int step = 1; step <= steps; ++step) {
      const double t = static_cast<double>(step) / steps;
      dense.push_back(
          {points[i - 1].latitude + t * (points[i].latitude - points[i - 1].latitude),
           points[i - 1].longitude + t * (points[i].longitude - points[i - 1].longitude)});
    }
  }
  return dense;
}

double Cross(const LatLon& o, const LatLon& a, const LatLon& b) {
  return (a.longitude - o.longitude) * (b.latitude - o.latitude) -
         (a.latitude - o.latitude) * (b.longitude - o.longitude);
}

std::vector<LatLon> ConvexHull(std::vector<LatLon> points) {
  std::sort(points.begin(), points.end(), [](const LatLon& a, const LatLon& b) {
    return a.longitude < b.longitude || (a.longitude == b.longitude && a.latitude < b.latitude);
  });
  if (points.size() < 3)
    return points;
  std::vector<LatLon> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
      --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
      --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

LatLon Between(const LatLon& a, const LatLon& b, double t) {
  return {a.latitude + t * (b.latitude - a.latitude),
          a.longitude + t * (b.longitude - a.longitude)};
}

double SpeedOf(const Road& road, const double speeds_kmh[9]) {
  return speeds_kmh[std::clamp(road.road_class, 1, 9) - 1];
}

}  // namespace

std::optional<RoadPoint> NearestRoadPoint(const World& world, const double speeds_kmh[9],
                                          const LatLon& location) {
  std::optional<RoadPoint> nearest;
  // Projected on a local plane around the location, kilometres east and north.
  const double km_per_degree = DistanceKm({0, 0}, {1, 0});
  const double east_scale = std::cos(location.latitude * std::numbers::pi / 180);
  const auto plane = [&](const LatLon& p) {
    return std::pair{(p.longitude - location.longitude) * east_scale * km_per_degree,
                     (p.latitude - location.latitude) * km_per_degree};
  };
  for (size_t road = 0; road < world.roads.size(); ++road) {
    if (SpeedOf(world.roads[road], speeds_kmh) <= 0)
      continue;
    const std::vector<LatLon> points = Densified(world.roads[road].points);
    for (size_t segment = 0; segment + 1 < points.size(); ++segment) {
      const auto [ax, ay] = plane(points[segment]);
      const auto [bx, by] = plane(points[segment + 1]);
      const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
      const double t =
          length2 > 0 ? std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0) : 0.0;
      const LatLon position = Between(points[segment], points[segment + 1], t);
      const double km = DistanceKm(position, location);
      if (!nearest || km < nearest->km_away)
        nearest = RoadPoint{road, segment, t, position, km};
    }
  }
  return nearest;
}

RoadNetwork BuildRoadNetwork(const World& world, const double speeds_kmh[9],
                             const std::vector<RoadPoint>& cuts) {
  RoadNetwork network;
  network.cut_nodes.resize(cuts.size());
  NodeIndex nodes{network, {}};
  for (size_t road_index = 0; road_index < world.roads.size(); ++road_index) {
    const Road& road = world.roads[road_index];
    const double speed = SpeedOf(road, speeds_kmh);
    if (speed <= 0)
      continue;
    const std::vector<LatLon> points = Densified(road.points);
    for (size_t i = 1; i < points.size(); ++i) {
      // The segment's points, with the cuts on it in order along it.
      std::vector<std::pair<double, size_t>> on_segment;
      for (size_t cut = 0; cut < cuts.size(); ++cut) {
        if (cuts[cut].road == road_index && cuts[cut].segment == i - 1)
          on_segment.emplace_back(cuts[cut].t, cut);
      }
      std::sort(on_segment.begin(), on_segment.end());
      std::vector<LatLon> stations{points[i - 1]};
      for (const auto& [t, cut] : on_segment) {
        stations.push_back(cuts[cut].position);
        network.cut_nodes[cut] = nodes.Node(cuts[cut].position);
      }
      stations.push_back(points[i]);
      for (size_t j = 1; j < stations.size(); ++j) {
        const size_t a = nodes.Node(stations[j - 1]);
        const size_t b = nodes.Node(stations[j]);
        const double km = DistanceKm(stations[j - 1], stations[j]);
        if (a == b)
          continue;
        if (road.one_way >= 0)
          network.edges[a].push_back({b, road_index, km, km / speed});
        if (road.one_way <= 0)
          network.edges[b].push_back({a, road_index, km, km / speed});
      }
    }
  }
  return network;
}

std::optional<std::vector<LatLon>> DriveTimeZone(const World& world, const double speeds_kmh[9],
                                                 const LatLon& start, double minutes,
                                                 std::string* error) {
  const RoadNetwork network = BuildRoadNetwork(world, speeds_kmh);
  size_t nearest = 0;
  double nearest_km = 1e300;
  for (size_t i = 0; i < network.nodes.size(); ++i) {
    const double km = DistanceKm(network.nodes[i], start);
    if (km < nearest_km) {
      nearest_km = km;
      nearest = i;
    }
  }
  if (nearest_km > kMaxSnapKm) {
    *error = "Unable to create a drive-time zone: there is no road near the location.";
    return std::nullopt;
  }
  const double limit = std::max(minutes, 0.0) / 60.0;
  std::vector<double> hours(network.nodes.size(), 1e300);
  using Entry = std::pair<double, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  hours[nearest] = 0;
  queue.push({0, nearest});
  std::vector<LatLon> reached;
  while (!queue.empty()) {
    const auto [time, node] = queue.top();
    queue.pop();
    if (time > hours[node])
      continue;
    reached.push_back(network.nodes[node]);
    for (const RoadEdge& edge : network.edges[node]) {
      const double next = time + edge.hours;
      if (next <= limit && next < hours[edge.to]) {
        hours[edge.to] = next;
        queue.push({next, edge.to});
      }
    }
  }
  // A zone is at least a small ring around the start's road point.
  const LatLon& centre = network.nodes[nearest];
  constexpr double kMinimumDegrees = 0.001;
  for (int corner = 0; corner < 8; ++corner) {
    const double angle = corner * std::numbers::pi / 4;
    reached.push_back({centre.latitude + kMinimumDegrees * std::sin(angle),
                       centre.longitude + kMinimumDegrees * std::cos(angle)});
  }
  return ConvexHull(std::move(reached));
}

}  // namespace engine
