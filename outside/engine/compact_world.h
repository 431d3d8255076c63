// The world as the engine reads it while it runs: roads as fixed-size records in one array, their
// points in one array and their texts in one pool, read in place from a binary world (a mapped
// file, or an image compiled in memory from a text file). Areas, places and categories, which are
// few, are read into the editable forms of world.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "outside/engine/string_pool.h"
#include "outside/engine/world.h"
#include "outside/engine/world_image.h"

namespace engine {

// One road record of the binary world; texts are numbers in the string pool. The city, state
// and postal code, which many roads share, are one locality.
struct RoadRecord {
  uint8_t road_class;
  int8_t one_way;
  uint16_t speed_kmh;
  int32_t left_from;
  int32_t left_to;
  int32_t right_from;
  int32_t right_to;
  uint32_t name;
  uint32_t locality;
};
static_assert(sizeof(RoadRecord) == 28);

struct LocalityRecord {
  uint32_t city;
  uint32_t state;
  uint32_t postal_code;
};

// A road as engine code reads it: the fields of Road, its texts and points viewed in place.
struct RoadView {
  int32_t road_class;
  std::string_view name;
  int32_t one_way;
  AddressRange left;
  AddressRange right;
  std::string_view city;
  std::string_view state;
  std::string_view postal_code;
  std::span<const LatLon> points;
  int32_t speed_kmh;
};

class RoadTable {
 public:
  RoadTable(std::span<const RoadRecord> records, std::span<const LocalityRecord> localities,
            std::span<const uint32_t> first_points, std::span<const LatLon> points,
            const StringPool& texts)
      : records_(records),
        localities_(localities),
        first_points_(first_points),
        points_(points),
        texts_(texts) {}

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  RoadView operator[](size_t road) const;
  // A road's points alone, for code that needs nothing else of it.
  std::span<const LatLon> Points(size_t road) const {
    return points_.subspan(first_points_[road], first_points_[road + 1] - first_points_[road]);
  }
  // Every road's points, road after road.
  std::span<const LatLon> AllPoints() const { return points_; }
  // Where each road's points start among them, and one past the last.
  std::span<const uint32_t> FirstPoints() const { return first_points_; }
  // The road whose points hold a point of AllPoints().
  size_t RoadOfPoint(size_t point) const;

 private:
  std::span<const RoadRecord> records_;
  std::span<const LocalityRecord> localities_;
  std::span<const uint32_t> first_points_;  // per road, and one past the last
  std::span<const LatLon> points_;
  const StringPool& texts_;
};

// Refers to the image and string pool it was read from, which must outlive it.
struct CompactWorld {
  CompactWorld(const ImageReader& image, const StringPool& texts);

  std::string region;
  std::string country;
  std::vector<Area> areas;
  RoadTable roads;
  std::vector<Place> places;
  std::vector<PlaceCategory> categories;
};

// Adds the world's own sections (roads, points, areas, places, categories) to an image.
void WriteWorldSections(const World& world, StringPoolWriter& texts, ImageWriter& image);

}  // namespace engine
