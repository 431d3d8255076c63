// Reads a MapInfo native table back the way the overview tables store it: the .tab header text,
// the dBASE attribute file, the .id index and, from the .map file, each row's kind of object,
// point positions and the file's bounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_support {

enum class MapObjectKind { kNone, kPoint, kRegion, kRectangle, kOther };

struct MapObject {
  MapObjectKind kind = MapObjectKind::kNone;
  double longitude = 0;  // points only
  double latitude = 0;
};

struct TableField {
  std::string name;
  int width = 0;
  bool operator==(const TableField&) const = default;
};

struct MapInfoTable {
  std::string header;  // the .tab file
  int dbase_version = 0;
  int dbase_header_size = 0;
  int record_size = 0;
  std::vector<TableField> fields;
  std::vector<std::vector<std::string>> rows;  // values without their padding
  std::vector<MapObject> objects;              // one per row of the .id file
  double west = 0, south = 0, east = 0, north = 0;
};

struct MapInfoTableResult {
  std::optional<MapInfoTable> table;
  std::string error;  // why the table could not be read
};

// Reads base_path + ".tab", ".dat", ".id" and ".map".
MapInfoTableResult ReadMapInfoTable(const std::string& base_path);

}  // namespace test_support
