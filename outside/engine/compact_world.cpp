/*
 * Turns a World into tagged sections of a binary image and reads them back. WriteWorldSections
 * lays roads, localities, road points, areas, rings, categories and places out as fixed-size
 * records whose texts are string-pool numbers. The CompactWorld constructor reads the same
 * sections and checks text numbers, ranges, indices and coordinates before using them, reporting
 * the first bad element through the image's Fail with its section tag. Roads stay in place behind
 * a RoadTable, which joins a record to its locality, texts and points when indexed. Areas,
 * categories and places are copied into World's editable types.
 */
#include "outside/engine/compact_world.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

// The writer and the reader find each section by these same tags.
constexpr uint32_t kMetaTag = SectionTag("META");
constexpr uint32_t kRoadsTag = SectionTag("ROAD");
constexpr uint32_t kLocalitiesTag = SectionTag("LOCL");
constexpr uint32_t kRoadFirstPointsTag = SectionTag("RPTB");
constexpr uint32_t kRoadPointsTag = SectionTag("RPNT");
constexpr uint32_t kAreasTag = SectionTag("AREA");
constexpr uint32_t kRingFirstPointsTag = SectionTag("ARNG");
constexpr uint32_t kAreaPointsTag = SectionTag("APNT");
constexpr uint32_t kPlacesTag = SectionTag("PLAC");
constexpr uint32_t kCategoriesTag = SectionTag("CATG");

// The single record of the META section: pool numbers of the world's region and country.
struct MetaRecord {
  uint32_t region;
  uint32_t country;
};

// An area's rings are ring_count consecutive entries of the ring table from first_ring on; unused
// is written as zero, which fills the four bytes before the 8-byte population (six 4-byte fields
// make 24).
struct AreaRecord {
  int32_t type;
  uint32_t name;
  uint32_t code;
  uint32_t first_ring;
  uint32_t ring_count;
  uint32_t unused;
  int64_t population;
};

// Every text is a pool number; no country is stored, since the reader gives each place the world's
// country.
struct PlaceRecord {
  LatLon position;
  uint32_t category;
  uint32_t name;
  uint32_t street;
  uint32_t city;
  uint32_t state;
  uint32_t postal_code;
};

// Written as 1 or 0; the reader takes any non-zero value as visible.
struct CategoryRecord {
  uint32_t name;
  uint32_t visible;
};

// Bounds are inclusive; a NaN coordinate fails every comparison and so is off the earth.
bool OnEarth(const LatLon& point) {
  return point.latitude >= -90 && point.latitude <= 90 && point.longitude >= -180 &&
         point.longitude <= 180;
}

// Checks every point of a section and reports the index of a point outside latitude -90..90 or
// longitude -180..180.
std::span<const LatLon> PointsOnEarth(const ImageReader& image, uint32_t tag) {
  const std::span<const LatLon> points = image.Section<LatLon>(tag);
  for (size_t index = 0; index < points.size(); ++index) {
    if (!OnEarth(points[index]))
      image.Fail(tag, index, "a point lies off the earth");
  }
  return points;
}

// House numbers as a text file gives them: positive, or none (0 0).
bool RangeReads(int32_t from, int32_t to) {
  // So 0 0 and 3 9 pass while 0 9 or -1 5 fail; the order of the two is not checked, so 9 3
  // passes.
  return (from == 0 && to == 0) || (from > 0 && to > 0);
}

// Checks that the city, state and postal code of each locality are numbers the pool holds.
std::span<const LocalityRecord> CheckedLocalities(const ImageReader& image,
                                                  const StringPool& texts) {
  const std::span<const LocalityRecord> localities = image.Section<LocalityRecord>(kLocalitiesTag);
  for (size_t index = 0; index < localities.size(); ++index) {
    const LocalityRecord& locality = localities[index];
    for (const uint32_t text : {locality.city, locality.state, locality.postal_code})
      texts.Check(image, kLocalitiesTag, index, text);
  }
  return localities;
}

// A class must be 1 to 9 and a one-way flag -1, 0 or 1; the localities section is read here only
// for its size, to bound each road's locality.
std::span<const RoadRecord> CheckedRoads(const ImageReader& image, const StringPool& texts) {
  const std::span<const RoadRecord> roads = image.Section<RoadRecord>(kRoadsTag);
  const size_t localities = image.Section<LocalityRecord>(kLocalitiesTag).size();
  for (size_t index = 0; index < roads.size(); ++index) {
    const RoadRecord& road = roads[index];
    if (road.road_class < 1 || road.road_class > 9 || road.one_way < -1 || road.one_way > 1)
      image.Fail(kRoadsTag, index, "a road's class or one-way flag is out of range");
    if (!RangeReads(road.left_from, road.left_to) || !RangeReads(road.right_from, road.right_to))
      image.Fail(kRoadsTag, index, "a road's address range is not from-to or none");
    texts.Check(image, kRoadsTag, index, road.name);
    if (road.locality >= localities)
      image.Fail(kRoadsTag, index, "a road's locality does not exist");
  }
  return roads;
}

// The table holds one start per road and one end, so that Points(road) can read first_points_[road
// + 1] for the last road too.
std::span<const uint32_t> CheckedFirstPoints(const ImageReader& image, size_t roads,
                                             size_t points) {
  const auto firsts = image.Section<uint32_t>(kRoadFirstPointsTag, roads + 1);
  image.CheckFirsts(kRoadFirstPointsTag, firsts, points, 1);
  return firsts;
}

}  // namespace

// No bounds check: 'road' must be below size(); the locality index was checked against the
// localities on reading.
RoadView RoadTable::operator[](size_t road) const {
  const RoadRecord& record = records_[road];
  const LocalityRecord& locality = localities_[record.locality];
  return {record.road_class,
          texts_[record.name],
          record.one_way,
          {record.left_from, record.left_to},
          {record.right_from, record.right_to},
          texts_[locality.city],
          texts_[locality.state],
          texts_[locality.postal_code],
          Points(road),
          record.speed_kmh};
}

size_t RoadTable::RoadOfPoint(size_t point) const {
  // The last road that starts at or before the point (roads of no points start where the next
  // one does). Roads hold about as many points each, so the search starts from a guess in
  // proportion and gallops out from it: a probe or two where halving would take twenty.
  const size_t roads = size();
  // Guess in proportion to the point count, which first_points_.back() holds: with 1000 roads and
  // 20000 points, point 5000 guesses road 250. Needs at least one road and a non-zero point count.
  size_t low = std::min(roads - 1, point * roads / first_points_.back());
  size_t high = low + 1;
  // Gallop down, doubling the step, while the guess starts after the point; low ends at a road
  // starting at or before it, or at 0.
  for (size_t step = 1; low > 0 && first_points_[low] > point; step *= 2) {
    high = low;
    low = low > step ? low - step : 0;
  }
  // Then gallop up while high still starts at or before the point, leaving the answer in [low,
  // high).
  for (size_t step = 1; high < roads && first_points_[high] <= point; step *= 2) {
    low = high;
    high = std::min(roads, high + step);
  }
  const auto begin = first_points_.begin();
  // upper_bound finds the first start after the point, and the road before it is the answer; with
  // starts {0, 3, 3, 7}, point 3 gives road 2, never the empty road 1.
  const auto after = std::upper_bound(begin + static_cast<std::ptrdiff_t>(low),
                                      begin + static_cast<std::ptrdiff_t>(high), point);
  return static_cast<size_t>(after - begin) - 1;
}

// The RoadTable is built from checked spans in the initialiser list, so roads, localities, first
// points and road points are all validated before the body reads meta, areas, categories and
// places.
CompactWorld::CompactWorld(const ImageReader& image, const StringPool& texts)
    : roads(CheckedRoads(image, texts), CheckedLocalities(image, texts),
            CheckedFirstPoints(image, image.Section<RoadRecord>(kRoadsTag).size(),
                               image.Section<LatLon>(kRoadPointsTag).size()),
            PointsOnEarth(image, kRoadPointsTag), texts) {
  const MetaRecord meta = image.Section<MetaRecord>(kMetaTag, 1)[0];
  // Both numbers are checked before texts[] resolves them.
  texts.Check(image, kMetaTag, 0, meta.region);
  texts.Check(image, kMetaTag, 0, meta.country);
  region = texts[meta.region];
  country = texts[meta.country];

  const std::span<const LatLon> area_points = PointsOnEarth(image, kAreaPointsTag);
  const auto ring_firsts = image.Section<uint32_t>(kRingFirstPointsTag);
  // The ring table needs at least its closing entry, since ring_count is its size less one.
  if (ring_firsts.empty())
    image.Fail(kRingFirstPointsTag, "the end of the last ring is missing");
  // The bounds CheckFirsts applies keep each ring_firsts[ring] to ring_firsts[ring + 1] pair used
  // below within area_points.
  image.CheckFirsts(kRingFirstPointsTag, ring_firsts, area_points.size(), 0);
  const size_t ring_count = ring_firsts.size() - 1;
  const auto area_records = image.Section<AreaRecord>(kAreasTag);
  areas.reserve(area_records.size());
  for (size_t index = 0; index < area_records.size(); ++index) {
    const AreaRecord& record = area_records[index];
    texts.Check(image, kAreasTag, index, record.name);
    texts.Check(image, kAreasTag, index, record.code);
    // Compares first_ring first and then ring_count with the rings left after it, so no sum can
    // overflow; with 10 rings, first 8 and count 3 fail because 3 exceeds 2.
    if (record.first_ring > ring_count || record.ring_count > ring_count - record.first_ring)
      image.Fail(kAreasTag, index, "an area's rings lie outside the rings");
    Area& area = areas.emplace_back();
    area.type = record.type;
    area.name = texts[record.name];
    area.code = texts[record.code];
    area.population = record.population;
    // Copies each ring's points out of the image, so areas do not point into it.
    for (uint32_t ring = record.first_ring; ring < record.first_ring + record.ring_count; ++ring) {
      area.rings.emplace_back(area_points.begin() + ring_firsts[ring],
                              area_points.begin() + ring_firsts[ring + 1]);
    }
  }

  const auto category_records = image.Section<CategoryRecord>(kCategoriesTag);
  for (size_t index = 0; index < category_records.size(); ++index) {
    texts.Check(image, kCategoriesTag, index, category_records[index].name);
    categories.push_back(
        {std::string(texts[category_records[index].name]), category_records[index].visible != 0});
  }

  const auto place_records = image.Section<PlaceRecord>(kPlacesTag);
  places.reserve(place_records.size());
  for (size_t index = 0; index < place_records.size(); ++index) {
    const PlaceRecord& record = place_records[index];
    for (const uint32_t text : {record.category, record.name, record.street, record.city,
                                record.state, record.postal_code}) {
      texts.Check(image, kPlacesTag, index, text);
    }
    if (!OnEarth(record.position))
      image.Fail(kPlacesTag, index, "a place lies off the earth");
    // The address takes the world's country, as the record stores none.
    places.push_back(
        {std::string(texts[record.category]),
         std::string(texts[record.name]),
         record.position,
         {std::string(texts[record.street]), std::string(texts[record.city]),
          std::string(texts[record.state]), std::string(texts[record.postal_code]), country}});
  }
}

void WriteWorldSections(const World& world, StringPoolWriter& texts, ImageWriter& image) {
  image.Add(kMetaTag, std::vector<MetaRecord>{{texts.Add(world.region), texts.Add(world.country)}});

  std::vector<RoadRecord> roads;
  std::vector<LocalityRecord> localities;
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> locality_numbers;
  // Roads whose city, state and postal code got the same three pool numbers share one locality:
  // try_emplace finds the key for the second such road and returns the first one's number.
  const auto locality_of = [&](const Road& road) {
    const LocalityRecord locality{texts.Add(road.city), texts.Add(road.state),
                                  texts.Add(road.postal_code)};
    const auto [found, added] =
        locality_numbers.try_emplace({locality.city, locality.state, locality.postal_code},
                                     static_cast<uint32_t>(localities.size()));
    if (added)
      localities.push_back(locality);
    return found->second;
  };
  // Starts at 0 and gains each road's end, so roads of 3 and 2 points give {0, 3, 5}, one more
  // entry than roads, as CheckedFirstPoints asks.
  std::vector<uint32_t> first_points{0};
  std::vector<LatLon> points;
  roads.reserve(world.roads.size());
  first_points.reserve(world.roads.size() + 1);
  for (const Road& road : world.roads) {
    roads.push_back({static_cast<uint8_t>(road.road_class), static_cast<int8_t>(road.one_way),
                     static_cast<uint16_t>(road.speed_kmh), road.left.from, road.left.to,
                     road.right.from, road.right.to, texts.Add(road.name), locality_of(road)});
    points.insert(points.end(), road.points.begin(), road.points.end());
    first_points.push_back(static_cast<uint32_t>(points.size()));
  }
  image.Add(kRoadsTag, roads);
  image.Add(kLocalitiesTag, localities);
  image.Add(kRoadFirstPointsTag, first_points);
  image.Add(kRoadPointsTag, points);

  std::vector<AreaRecord> areas;
  // One ring table shared by every area, built the same way as the road starts.
  std::vector<uint32_t> ring_firsts{0};
  std::vector<LatLon> area_points;
  for (const Area& area : world.areas) {
    // The area's first ring is the number of rings written before it, ring_firsts.size() - 1.
    areas.push_back({area.type, texts.Add(area.name), texts.Add(area.code),
                     static_cast<uint32_t>(ring_firsts.size() - 1),
                     static_cast<uint32_t>(area.rings.size()), 0, area.population});
    for (const std::vector<LatLon>& ring : area.rings) {
      area_points.insert(area_points.end(), ring.begin(), ring.end());
      ring_firsts.push_back(static_cast<uint32_t>(area_points.size()));
    }
  }
  image.Add(kAreasTag, areas);
  image.Add(kRingFirstPointsTag, ring_firsts);
  image.Add(kAreaPointsTag, area_points);

  std::vector<CategoryRecord> categories;
  for (const PlaceCategory& category : world.categories)
    categories.push_back({texts.Add(category.name), category.visible ? 1u : 0u});
  image.Add(kCategoriesTag, categories);

  std::vector<PlaceRecord> places;
  for (const Place& place : world.places) {
    // The place's address country is not written; the reader fills in the world's.
    places.push_back({place.position, texts.Add(place.category), texts.Add(place.name),
                      texts.Add(place.address.street), texts.Add(place.address.city),
                      texts.Add(place.address.state), texts.Add(place.address.postal_code)});
  }
  image.Add(kPlacesTag, places);
}

}  // namespace engine
