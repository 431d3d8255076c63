// Reads a MapInfo native table back the way the overview tables store it: the .tab header text,
// the dBASE attribute file, the .id index and, from the .map file, each row's object (points,
// regions, rectangles) with its coordinates, and the file's bounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mapinfo {

enum class ObjectKind { kNone, kPoint, kRegion, kRectangle, kOther };

struct Coordinate {
  double longitude = 0;
  double latitude = 0;
};

struct MapObject {
  ObjectKind kind = ObjectKind::kNone;
  Coordinate point;                            // points
  std::vector<std::vector<Coordinate>> rings;  // regions and rectangles, each ring closed
};

struct TableField {
  std::string name;
  int width = 0;
  bool operator==(const TableField&) const = default;
};

struct Table {
  std::string header;  // the .tab file
  int dbase_version = 0;
  int dbase_header_size = 0;
  int record_size = 0;
  std::vector<TableField> fields;
  std::vector<std::vector<std::string>> rows;  // values without their padding
  std::vector<MapObject> objects;              // one per row of the .id file
  double west = 0, south = 0, east = 0, north = 0;
};

struct TableResult {
  std::optional<Table> table;
  std::string error;  // why the table could not be read
};

// The four files of a table, as bytes.
struct TableFiles {
  std::string tab;
  std::string dat;
  std::string id;
  std::string map;
};

// Reads a table from its files' bytes; a missing file is empty.
TableResult ParseTable(const TableFiles& files);

// Reads base_path + ".tab", ".dat", ".id" and ".map".
TableResult ReadTable(const std::string& base_path);

}  // namespace mapinfo
