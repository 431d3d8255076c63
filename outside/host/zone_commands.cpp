// Routewell's drive-time zones as a GIS script uses them: the area reachable from a point within
// some minutes, its outline's size, and the outline written as GeoJSON for a GIS to draw.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "outside/host/engine_start.h"
#include "platform/base/files.h"
#include "routewell.h"

namespace host {
namespace {

// The kilometres in one degree of latitude, and in one degree of longitude at the equator;
// longitude is scaled by the cosine of the latitude.
constexpr double kKilometresPerDegree = 111.32;

struct Node {
  double longitude;
  double latitude;
};

// The area inside the outline in square kilometres, on a plane fitted at its first node (good
// to a fraction of a percent for a city's zone).
double AreaKm2(const std::vector<Node>& outline) {
  // Fewer than three nodes enclose no area.
  if (outline.size() < 3)
    return 0;
  // The kilometres in a degree of longitude at the first node's latitude, about 85.3 at latitude
  // 39.96.
  const double across =
      kKilometresPerDegree * std::cos(outline[0].latitude * std::numbers::pi / 180);
  double twice = 0;
  // Applies the shoelace formula on the fitted plane. j starts at the last node, so the closing
  // edge back to the first node is included. The absolute value makes the winding direction
  // irrelevant. For example, nodes (0,0), (1,0), (1,1) and (0,1) at the equator give 111.32
  // squared, about 12392 km².
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    twice += (outline[j].longitude * across) * (outline[i].latitude * kKilometresPerDegree) -
             (outline[i].longitude * across) * (outline[j].latitude * kKilometresPerDegree);
  }
  return std::abs(twice) / 2;
}

// Builds one GeoJSON Feature carrying the minutes and the start point as properties. The outline
// must not be empty, because the index is taken modulo its size; RunZone calls this only with
// three or more nodes.
std::string GeoJson(const std::vector<Node>& outline, double longitude, double latitude,
                    int minutes) {
  std::string text =
      "{\"type\": \"Feature\", \"properties\": {\"minutes\": " + std::to_string(minutes) +
      ", \"from\": [";
  char number[64];
  std::snprintf(number, sizeof number, "%.7f, %.7f", longitude, latitude);
  text += number;
  text += "]}, \"geometry\": {\"type\": \"Polygon\", \"coordinates\": [[";
  for (size_t index = 0; index <= outline.size(); ++index) {
    const Node& node = outline[index % outline.size()];  // the ring closed on its first node
    std::snprintf(number, sizeof number, "%s[%.7f, %.7f]", index == 0 ? "" : ", ", node.longitude,
                  node.latitude);
    text += number;
  }
  return text + "]]}}\n";
}

int RunZone(const Options& options, HostSession& session, Report& report) {
  const auto& routewell = session.libraries().routewell;
  // COSI, the science museum on West Broad Street in downtown Columbus.
  const std::vector<double> point = options.Numbers("point", 2, {-83.006816, 39.959976});
  const int minutes = options.Integer("minutes", 10, 1, 1440);
  const std::string out = options.Text("out", "");
  // --out is checked before the engine starts, so a bad name or an existing file fails before any
  // drive-time zone is computed. Both .geojson and .json are accepted.
  if (!out.empty()) {
    const std::string extension = std::filesystem::path(out).extension().string();
    if (extension != ".geojson" && extension != ".json")
      throw UsageError("--out: " + out + " names no .geojson file");
    std::error_code error;
    // An error from the existence check counts as the file not existing.
    if (std::filesystem::exists(out, error) && !options.Has("overwrite")) {
      std::cerr << "gishost: refused to replace " << out
                << ": it exists; nothing was written (--overwrite replaces it)\n";
      return kExitFailed;
    }
  }
  if (!StartNorthAmericaEngine(session, "Drive time", 640, 480))
    return kExitFailed;
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");
  // The engine reports how many nodes the zone has. Nodes are read by index from 0, and any node
  // whose read does not return 0 is skipped, so the outline can be shorter than the count.
  const int32_t count = RequireExport<decltype(MP_Drivezone_Generate)>(
      routewell, "MP_Drivezone_Generate")(point[0], point[1], minutes);
  std::vector<Node> outline;
  const auto node_at =
      RequireExport<decltype(MP_Drivezone_GetNodeCoords)>(routewell, "MP_Drivezone_GetNodeCoords");
  for (int32_t index = 0; index < count; ++index) {
    Node node{};
    if (node_at(index, &node.longitude, &node.latitude) == 0)
      outline.push_back(node);
  }
  // The engine is shut down before any output, so the remaining steps work only on the copied
  // outline.
  stop();
  std::printf("%d-minute zone around %.6f, %.6f: %zu outline nodes\n", minutes, point[0], point[1],
              outline.size());
  report.json()["nodes"] = outline.size();
  // With fewer than three nodes there is no polygon to measure or write, and the command fails.
  if (outline.size() < 3) {
    std::cerr << "gishost: no zone: no road within 2 km of the point, or no map data\n";
    return kExitFailed;
  }
  // The bounding box is seeded with the first node and widened by every node.
  Node low = outline[0], high = outline[0];
  for (const Node& node : outline) {
    low = {std::min(low.longitude, node.longitude), std::min(low.latitude, node.latitude)};
    high = {std::max(high.longitude, node.longitude), std::max(high.latitude, node.latitude)};
  }
  const double area = AreaKm2(outline);
  std::printf("  extent %.6f, %.6f - %.6f, %.6f; %.1f km2 inside\n", low.longitude, low.latitude,
              high.longitude, high.latitude, area);
  report.json()["area_km2"] = area;
  if (!out.empty()) {
    // The file is written only after the outline and its area are known.
    if (!platform::WriteFileAtomically(out, GeoJson(outline, point[0], point[1], minutes))) {
      std::cerr << "gishost: cannot write " << out << "\n";
      return kExitFailed;
    }
    std::cout << "  outline " << out << "\n";
    report.json()["out"] = out;
  }
  return kExitOk;
}

}  // namespace

// Registers the single zone command with its options and RunZone as its handler.
std::vector<Command> ZoneCommands() {
  return {{"zone",
           "the area reachable by road within some minutes of a point, with Routewell's "
           "drive-time zones (install the engine first: engine-install, same PLATFORM_PREFIX)",
           {{"--point", "LON,LAT", "where the drive starts (default: -83.006816,39.959976, COSI)"},
            {"--minutes", "N", "the driving time, 1 to 1440 (default: 10)"},
            {"-o,--out", "FILE.geojson", "also write the outline as a GeoJSON polygon"},
            {"--overwrite", "", "replace an existing --out file"}},
           RunZone}};
}

}  // namespace host
