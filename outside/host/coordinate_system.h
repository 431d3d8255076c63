// A coordinate system named by its EPSG code, as PROJ's database describes it: its name, its
// WKT for GDAL's sidecar files, its axis order and units, and the MapInfo "CoordSys" clause of
// a raster registration where MapInfo has the projection and datum.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace host {

struct CoordinateSystem {
  int epsg = 0;
  std::string name;  // "NAD83(HARN) / Washington North (ftUS)"
  std::string wkt;   // WKT 1 as GDAL writes it, with the EPSG authority
  bool geographic = false;
  bool north_first = false;  // the first axis points north (latitude first, as EPSG:4326)
  std::string units;         // MapInfo's name of the axis unit: "degree", "m", "survey ft", "ft"
  // The MapInfo clause ("CoordSys Earth Projection 1, 104"), or nothing and the reason MapInfo
  // cannot express the system (a datum, unit or projection it lacks).
  std::optional<std::string> coordsys;
  std::string no_coordsys_reason;
};

// The coordinate system of the code, or the reason there is none: PROJ does not know the code,
// or it is not a two-dimensional geographic or projected system.
std::variant<CoordinateSystem, std::string> LookUpEpsg(int epsg);

}  // namespace host
