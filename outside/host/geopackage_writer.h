// A GeoPackage of one point layer, as QGIS and GDAL open it: the SQLite file with the
// application id and version of GeoPackage 1.3, its spatial reference systems, contents and
// geometry columns, and the points in GeoPackage's binary geometry (a header, then WKB).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

struct FeatureColumn {
  enum class Type { kText, kReal, kInteger };
  std::string name;
  Type type = Type::kText;
};

// A field's value: NULL, text, a real or an integer.
using FeatureValue = std::variant<std::monostate, std::string, double, int64_t>;

struct PointFeature {
  std::vector<FeatureValue> values;                // one per column
  std::optional<std::pair<double, double>> point;  // x, y; a NULL geometry without
};

struct PointLayer {
  std::string name;
  int srs_id = 4326;
  std::string srs_name;
  std::string srs_wkt;
  std::vector<FeatureColumn> columns;
  std::vector<PointFeature> features;
};

// The GeoPackage binary geometry of a point: "GP", version 0, little-endian flags without an
// envelope, the spatial reference id, then the point as little-endian WKB.
std::string GeoPackagePoint(int srs_id, double x, double y);

// Writes the layer as a new GeoPackage at 'path': built in a file beside it and renamed over it
// once complete, so the path holds the whole package or what it held before. False with
// *error when SQLite fails.
bool WriteGeoPackage(const PointLayer& layer, const std::string& path, std::string* error);

}  // namespace host
