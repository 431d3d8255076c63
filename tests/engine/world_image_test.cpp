// Binary world files: a world compiled from its text reads back the same and answers the same
// when mapped from a file; the packed R-tree finds what a full scan finds; and a damaged or
// truncated file is refused with the byte where it goes wrong, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <set>
#include <sstream>

#include "outside/engine/contraction_hierarchy.h"
#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/view.h"
#include "outside/engine/world_file.h"
#include "outside/engine/world_image.h"
#include "outside/engine/world_load.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using engine::LatLon;

// Reads a fixture's text whole and parses it into a World. On failure it records a non-fatal
// failure and returns an empty World, so the caller's own checks fail instead of crashing.
engine::World FixtureSource(const char* data_set) {
  std::ifstream file(FixtureWorld(data_set));
  std::stringstream text;
  text << file.rdbuf();
  const engine::WorldLoad load = engine::ParseWorld(text.str(), FixtureWorld(data_set));
  EXPECT_TRUE(load.world) << load.error;
  return load.world ? *load.world : engine::World{};
}

// mkdtemp replaces the XXXXXX in the pattern to make a new directory and returns the pattern's
// buffer. path_ copies that buffer before it goes out of scope. The destructor removes the
// directory with everything written into it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/world_image_test_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Compares coordinates for exact equality. The four-iterator form of std::equal also returns false
// when the lengths differ.
bool SamePoints(std::span<const LatLon> a, std::span<const LatLon> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LatLon& x, const LatLon& y) {
    return x.latitude == y.latitude && x.longitude == y.longitude;
  });
}

// Compares a source World with the CompactWorld read back, field by field. Counts are checked with
// ASSERT first, so the loops never index past the shorter side.
void ExpectSameWorld(const engine::World& source, const engine::CompactWorld& read) {
  EXPECT_EQ(read.region, source.region);
  EXPECT_EQ(read.country, source.country);
  ASSERT_EQ(read.roads.size(), source.roads.size());
  for (size_t index = 0; index < source.roads.size(); ++index) {
    const engine::Road& road = source.roads[index];
    const engine::RoadView view = read.roads[index];
    EXPECT_EQ(view.road_class, road.road_class);
    EXPECT_EQ(view.name, road.name);
    EXPECT_EQ(view.one_way, road.one_way);
    EXPECT_EQ(view.left.from, road.left.from);
    EXPECT_EQ(view.left.to, road.left.to);
    EXPECT_EQ(view.right.from, road.right.from);
    EXPECT_EQ(view.right.to, road.right.to);
    EXPECT_EQ(view.city, road.city);
    EXPECT_EQ(view.state, road.state);
    EXPECT_EQ(view.postal_code, road.postal_code);
    EXPECT_EQ(view.speed_kmh, road.speed_kmh);
    EXPECT_TRUE(SamePoints(view.points, road.points)) << index;
  }
  ASSERT_EQ(read.areas.size(), source.areas.size());
  for (size_t index = 0; index < source.areas.size(); ++index) {
    const engine::Area& area = source.areas[index];
    EXPECT_EQ(read.areas[index].type, area.type);
    EXPECT_EQ(read.areas[index].name, area.name);
    EXPECT_EQ(read.areas[index].code, area.code);
    EXPECT_EQ(read.areas[index].population, area.population);
    ASSERT_EQ(read.areas[index].rings.size(), area.rings.size());
    for (size_t ring = 0; ring < area.rings.size(); ++ring)
      EXPECT_TRUE(SamePoints(read.areas[index].rings[ring], area.rings[ring]));
  }
  ASSERT_EQ(read.places.size(), source.places.size());
  for (size_t index = 0; index < source.places.size(); ++index) {
    const engine::Place& place = source.places[index];
    EXPECT_EQ(read.places[index].category, place.category);
    EXPECT_EQ(read.places[index].name, place.name);
    // A single position is wrapped as a one-element span so SamePoints can compare it.
    EXPECT_TRUE(SamePoints({&read.places[index].position, 1}, {&place.position, 1}));
    EXPECT_EQ(read.places[index].address.street, place.address.street);
    EXPECT_EQ(read.places[index].address.postal_code, place.address.postal_code);
    EXPECT_EQ(read.places[index].address.country, place.address.country);
  }
  ASSERT_EQ(read.categories.size(), source.categories.size());
  for (size_t index = 0; index < source.categories.size(); ++index) {
    EXPECT_EQ(read.categories[index].name, source.categories[index].name);
    EXPECT_EQ(read.categories[index].visible, source.categories[index].visible);
  }
}

// For each fixture, writes a binary file, loads it and compares it with the source. It then loads
// the text fixture and requires the same answers from both: graph sizes, snapping, street lookup,
// areas at a point and a route between the first and last places.
TEST(WorldImageTest, ABinaryFileReadsBackAsItsTextAndAnswersTheSame) {
  const TemporaryFolder folder;
  for (const char* data_set : {"usa", "eur"}) {
    const engine::World source = FixtureSource(data_set);
    std::string error;
    ASSERT_TRUE(engine::WriteWorldFile(source, "A notice", engine::WorldFileForm::kBinary,
                                       folder.File(data_set), &error))
        << error;
    const engine::WorldFileLoad binary = engine::LoadWorldFile(folder.File(data_set));
    ASSERT_TRUE(binary.index) << binary.error;
    ExpectSameWorld(source, binary.index->world);

    // The same answers as the text file gives.
    const engine::WorldFileLoad text = engine::LoadWorldFile(FixtureWorld(data_set));
    ASSERT_TRUE(text.index) << text.error;
    EXPECT_EQ(binary.index->graph.NodeCount(), text.index->graph.NodeCount());
    EXPECT_EQ(binary.index->graph.EdgeCount(), text.index->graph.EdgeCount());
    for (size_t road = 0; road < source.roads.size(); ++road) {
      const LatLon& a = source.roads[road].points.front();
      const LatLon& b = source.roads[road].points.back();
      // The probe point lies off the road: it is the midpoint of the road's first and last points,
      // moved 0.0003° north and 0.0002° west.
      const LatLon near{(a.latitude + b.latitude) / 2 + 0.0003,
                        (a.longitude + b.longitude) / 2 - 0.0002};
      const auto from_binary = engine::NearestRoadPoint(*binary.index, near);
      const auto from_text = engine::NearestRoadPoint(*text.index, near);
      ASSERT_TRUE(from_binary && from_text);
      EXPECT_EQ(from_binary->road, from_text->road);
      EXPECT_EQ(from_binary->segment, from_text->segment);
      // Streets are looked up by normalized name, and both indexes must list the same roads in the
      // same order.
      const std::string name = engine::NormalizedStreetName(source.roads[road].name);
      const auto named = binary.index->streets.RoadsNamed(name);
      EXPECT_TRUE(std::ranges::equal(named, text.index->streets.RoadsNamed(name)));
      EXPECT_EQ(binary.index->spatial.AreasAt(binary.index->world, near),
                text.index->spatial.AreasAt(text.index->world, near));
    }
    const LatLon first = source.places.front().position, last = source.places.back().position;
    // Both routes may fail, but they must agree. The same error string is passed to both calls, so
    // it holds the message of whichever failed last.
    const auto binary_route = engine::PlanRoute(*binary.index, engine::kDefaultSpeedsKmh,
                                                {{first, "A", 0}, {last, "B", 0}}, &error);
    const auto text_route = engine::PlanRoute(*text.index, engine::kDefaultSpeedsKmh,
                                              {{first, "A", 0}, {last, "B", 0}}, &error);
    ASSERT_EQ(binary_route.has_value(), text_route.has_value()) << error;
    if (binary_route) {
      EXPECT_EQ(binary_route->steps.size(), text_route->steps.size());
      EXPECT_DOUBLE_EQ(binary_route->km, text_route->km);
    }
  }
}

// A world of random roads, for comparing the R-tree's answers with a full scan.
engine::World RandomRoads(std::mt19937& random) {
  // Makes 3000 roads starting inside a 0.1° square. Names cycle through 50 values, so 60 roads
  // share each name. Road r takes 1 + r % 3 random steps of up to 0.002° per axis, so roads 0, 1
  // and 2 have 2, 3 and 4 points.
  std::uniform_real_distribution<double> latitude(45.0, 45.1), longitude(7.0, 7.1),
      step(-0.002, 0.002);
  engine::World world;
  world.region = "EUR";
  for (int road = 0; road < 3000; ++road) {
    engine::Road record;
    record.name = "Road " + std::to_string(road % 50);
    record.points = {{latitude(random), longitude(random)}};
    for (int point = 1 + road % 3; point > 0; --point) {
      const LatLon& last = record.points.back();
      record.points.push_back({last.latitude + step(random), last.longitude + step(random)});
    }
    world.roads.push_back(std::move(record));
  }
  return world;
}

// Compares the R-tree with a brute-force scan on a plane where x is longitude times cos(45.05°)
// and y is latitude. This test checks nearest-segment ranks and box queries.
TEST(WorldImageTest, TheRTreeFindsWhatAFullScanFinds) {
  std::mt19937 random(19);
  const auto world = std::make_shared<const engine::World>(RandomRoads(random));
  const auto index = engine::IndexOf(world);
  // The cosine of the square's middle latitude, about 0.707, shrinks degrees of longitude to match
  // degrees of latitude near 45°.
  const double east = std::cos(45.05 * std::numbers::pi / 180);
  struct Segment {
    size_t id;
    size_t first_point;
    double ax, ay, bx, by;
  };
  std::vector<Segment> segments;
  for (size_t road = 0; road < world->roads.size(); ++road) {
    const auto& points = world->roads[road].points;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // Each segment keeps two identities. The graph's segment id is what SegmentsIn returns, and
      // the road's first point index plus i is what NearestSegments reports as item.
      segments.push_back({index->graph.SegmentId(road, i),
                          index->world.roads.FirstPoints()[road] + i, points[i].longitude * east,
                          points[i].latitude, points[i + 1].longitude * east,
                          points[i + 1].latitude});
    }
  }
  const auto distance = [](const Segment& s, double x, double y) {
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    // t is the projection of the query onto the segment, clamped to [0, 1] so the nearest point
    // stays between the ends.
    const double t =
        std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(s.ax + t * dx - x, s.ay + t * dy - y);
  };
  // Queries reach 0.01° past the start square, so some lie outside every road's bounds.
  std::uniform_real_distribution<double> latitude(44.99, 45.11), longitude(6.99, 7.11);
  for (int query = 0; query < 200; ++query) {
    const double y = latitude(random), x = longitude(random);
    // The five nearest, nearest first, at the distances a scan finds.
    std::vector<double> scanned;
    for (const Segment& segment : segments)
      scanned.push_back(distance(segment, x * east, y));
    std::sort(scanned.begin(), scanned.end());
    // NearestSegments fills the caller's five-entry buffer and returns the filled part. Ranks are
    // compared by distance, not by segment, so two segments at equal distance can come in either
    // order.
    std::array<engine::SpatialIndex::NearSegment, 5> buffer;
    const auto nearest = index->spatial.NearestSegments({y, x}, buffer);
    ASSERT_EQ(nearest.size(), 5u);
    for (size_t rank = 0; rank < nearest.size(); ++rank) {
      const auto found = std::find_if(segments.begin(), segments.end(), [&](const Segment& s) {
        return s.first_point == nearest[rank].item;
      });
      ASSERT_NE(found, segments.end());
      EXPECT_NEAR(distance(*found, x * east, y), scanned[rank], 1e-12) << query;
    }
    // The segments whose bounds meet a box; boxes are kept in floats rounded outwards, so
    // segments within a float's step of it may come too.
    const engine::GeoBox box{y, x, y + 0.003, x + 0.004};
    // True when the segment's bounds overlap the box widened by margin. Every segment that meets
    // the exact box must be found. An extra one is allowed only within 1e-5, which covers float
    // rounding: near 45 a float's step is 2^-18, about 3.8e-6.
    const auto meets = [&](const Segment& segment, double margin) {
      return std::max(segment.ax, segment.bx) >= box.west * east - margin &&
             std::min(segment.ax, segment.bx) <= box.east * east + margin &&
             std::max(segment.ay, segment.by) >= box.south - margin &&
             std::min(segment.ay, segment.by) <= box.north + margin;
    };
    // SegmentsIn may repeat an id; the set keeps each id once.
    const std::vector<size_t> found_ids = index->spatial.SegmentsIn(box);
    const std::set<size_t> found(found_ids.begin(), found_ids.end());
    for (const Segment& segment : segments) {
      if (meets(segment, 0)) {
        EXPECT_TRUE(found.count(segment.id)) << query << " " << segment.id;
      } else if (found.count(segment.id)) {
        EXPECT_TRUE(meets(segment, 1e-5)) << query << " " << segment.id;
      }
    }
  }
}

// Snapping must find exactly the nearest point of any segment. The engine's result is checked
// against a scan of every segment measured the same way, with exact equality.
TEST(WorldImageTest, SnappingFindsTheNearestPointOfAnyRoad) {
  std::mt19937 random(23);
  const auto world = std::make_shared<const engine::World>(RandomRoads(random));
  const auto index = engine::IndexOf(world);
  // A segment's point nearest a location, found as the engine finds it: on a plane around the
  // location, measured on the sphere.
  const double km_per_degree = engine::DistanceKm({0, 0}, {1, 0});
  // The location is the plane's origin, and t projects it onto ab: t = -(a·(b−a)) / |b−a|²,
  // clamped. For a = (0, −1) and b = (0, 1), length2 is 4 and t = 2/4 = 0.5, the midpoint. A
  // zero-length segment takes t = 0, point a. The point is then interpolated in degrees and
  // measured on the sphere.
  const auto km_to_segment = [&](const LatLon& location, const LatLon& a, const LatLon& b) {
    const double east = std::cos(location.latitude * std::numbers::pi / 180);
    const auto plane = [&](const LatLon& p) {
      return std::pair{(p.longitude - location.longitude) * east * km_per_degree,
                       (p.latitude - location.latitude) * km_per_degree};
    };
    const auto [ax, ay] = plane(a);
    const auto [bx, by] = plane(b);
    const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        length2 > 0 ? std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0) : 0.0;
    return engine::DistanceKm(
        {a.latitude + t * (b.latitude - a.latitude), a.longitude + t * (b.longitude - a.longitude)},
        location);
  };
  std::uniform_real_distribution<double> latitude(44.99, 45.11), longitude(6.99, 7.11);
  for (int query = 0; query < 200; ++query) {
    const LatLon location{latitude(random), longitude(random)};
    const auto snapped = engine::NearestRoadPoint(*index, location);
    ASSERT_TRUE(snapped);
    // The point lies on the road and segment named, as far along as said.
    const auto& points = world->roads[snapped->road].points;
    ASSERT_LT(snapped->segment + 1, points.size()) << query;
    const LatLon& a = points[snapped->segment];
    const LatLon& b = points[snapped->segment + 1];
    // Exact equality: the position must be computed as a + t·(b − a), coordinate by coordinate.
    EXPECT_EQ(snapped->position.latitude, a.latitude + snapped->t * (b.latitude - a.latitude));
    EXPECT_EQ(snapped->position.longitude, a.longitude + snapped->t * (b.longitude - a.longitude));
    EXPECT_EQ(snapped->km_away, engine::DistanceKm(snapped->position, location));
    // And no road passes nearer.
    double nearest = INFINITY;
    for (const engine::Road& road : world->roads) {
      for (size_t i = 0; i + 1 < road.points.size(); ++i)
        nearest = std::min(nearest, km_to_segment(location, road.points[i], road.points[i + 1]));
    }
    // Exact equality with the scan means the index may skip no segment that is nearer and must
    // reach the same number by the same formula.
    EXPECT_EQ(snapped->km_away, nearest) << query;
  }
}

// A small world with a bit of everything, compiled.
engine::ImageBytes SmallImage() {
  // The usa fixture, compiled with its turn restrictions removed.
  engine::World world = FixtureSource("usa");
  world.turn_restrictions.clear();
  return engine::CompileWorld(world);
}

std::span<const std::byte> BytesOf(const engine::ImageBytes& image) {
  return std::as_bytes(std::span(image));
}

// size counts bytes. good.size() * 8 is the whole image, since each element of ImageBytes spans
// eight bytes, as the word loop below also assumes. The EXPECT requires that exactly one of an
// index and an error comes back.
std::string ErrorOf(const engine::ImageBytes& image, size_t size) {
  const engine::WorldFileLoad load =
      engine::ReadWorldImage(nullptr, BytesOf(image).first(size), "W.mad");
  EXPECT_NE(load.index != nullptr, !load.error.empty());
  return load.error;
}

// Where a section's entry lies in the table of sections.
size_t EntryOffset(const engine::ImageBytes& image, const char (&tag)[5]) {
  uint32_t count = 0;
  std::memcpy(&count, BytesOf(image).data() + 12, sizeof(count));
  for (size_t entry = 0; entry < count; ++entry) {
    uint32_t found = 0;
    std::memcpy(&found, BytesOf(image).data() + 24 + entry * 24, sizeof(found));
    if (found == engine::SectionTag(tag))
      return 24 + entry * 24;
  }
  ADD_FAILURE() << tag;
  return 0;
}

// Each case overwrites one 32-bit word of a copy of the good image. The error must name the case's
// byte and contain its reason. Sections are found through ImageReader on the undamaged image.
TEST(WorldImageTest, DamagedFilesAreRefusedWithTheByte) {
  const engine::ImageBytes good = SmallImage();
  ASSERT_EQ(ErrorOf(good, good.size() * 8), "");
  const engine::ImageReader reader(BytesOf(good));
  // The byte offset of a record in a section, plus a field offset within it.
  const auto at = [&reader](const char(&tag)[5], size_t record, size_t field = 0) {
    return reader.OffsetOf(engine::SectionTag(tag), record) + field;
  };
  struct Case {
    const char* what;
    size_t offset;  // where the value is written
    uint32_t value;
    size_t byte;  // the byte the error names
    std::string why;
  };
  // The largest positive int32, beyond any count or offset in this image; it shows up in one
  // message as 2147483647.
  const uint32_t kHuge = 0x7fffffff;
  const engine::HierarchyArc first_arc =
      reader.Section<engine::HierarchyArc>(engine::SectionTag("CHAR"))[0];
  const auto ranks = reader.Section<uint32_t>(engine::SectionTag("CHRK"));
  // As the cases use it, an entry holds its record size at +4, its offset at +8 and a count at
  // +16. Several errors name the entry or the table start rather than the written byte. Sums
  // checked along CHJN and CHAF are blamed on the record after the one changed. The shortcut case
  // makes an arc's middle node the arc's own node.
  const Case cases[] = {
      {"version of an older engine", 8, 2, 8, "unknown version 2, this engine reads 3"},
      {"section count", 12, kHuge, 12, "the table of sections is cut off"},
      {"section offset", EntryOffset(good, "ROAD") + 8, kHuge, EntryOffset(good, "ROAD"),
       "section ROAD lies outside the file"},
      {"record size", EntryOffset(good, "ROAD") + 4, 40, EntryOffset(good, "ROAD"),
       "section ROAD lies outside the file"},
      {"missing section", EntryOffset(good, "AREA"), engine::SectionTag("XXXX"), 24,
       "section AREA is missing"},
      {"text number", at("ROAD", 1, offsetof(engine::RoadRecord, name)), kHuge, at("ROAD", 1),
       "section ROAD: text 2147483647 does not exist"},
      {"road class", at("ROAD", 2), 0, at("ROAD", 2), "a road's class or one-way flag"},
      {"address range", at("ROAD", 3, offsetof(engine::RoadRecord, left_to)), 0x80000000u,
       at("ROAD", 3), "a road's address range is not from-to or none"},
      {"text offsets", at("STRO", 3), kHuge, at("STRO", 3), "a text lies outside the pool"},
      {"point", at("RPNT", 2, 4), kHuge, at("RPNT", 2), "a point lies off the earth"},
      {"road points", at("RPTB", 1), 0, at("RPTB", 1), "a piece ends before it starts"},
      {"area rings", at("AREA", 0, 12), kHuge, at("AREA", 0), "an area's rings lie outside"},
      {"graph node", at("GNOD", 1), kHuge, at("GNOD", 1),
       "a node lies at a point that does not exist"},
      {"edge", at("GEDG", 0, offsetof(engine::GraphEdge, to)), kHuge, at("GEDG", 0),
       "an edge names a node or road that does not exist"},
      {"segment edge", at("GALO", 0), kHuge, at("GALO", 0), "names an edge that does not exist"},
      {"graph roads", EntryOffset(good, "GCLS") + 16,
       static_cast<uint32_t>(reader.Section<uint8_t>(engine::SectionTag("GCLS")).size() - 1),
       at("GCLS", 0), "the graph's roads are not the world's"},
      {"tree item", at("SSIT", 0), kHuge, at("SSIT", 0), "an item of the tree does not exist"},
      {"segment at a road's end", at("SSIT", 0),
       reader.Section<uint32_t>(engine::SectionTag("RPTB"))[1] - 1, at("SSIT", 0),
       "a segment starts at the last point of a road"},
      {"street order", at("SNAM", 1), reader.Section<uint32_t>(engine::SectionTag("SNAM"))[0],
       at("SNAM", 1), "not in order"},
      {"street road", at("SNRD", 0), kHuge, at("SNRD", 0), "a street names a road"},
      {"hierarchy junctions", at("CHJN", 1), kHuge, at("CHJN", 2),
       "section CHJN: the junctions' nodes do not add up"},
      {"hierarchy edge head", at("CHEH", 0), kHuge, at("CHEH", 0), "a node that does not exist"},
      {"hierarchy arcs", at("CHAF", 1), kHuge, at("CHAF", 2), "the nodes' arcs do not add up"},
      {"hierarchy arc", at("CHAR", 0, offsetof(engine::HierarchyArc, node)), kHuge, at("CHAR", 0),
       "an arc that does not lead up to a node"},
      {"hierarchy cost", at("CHAR", 0, 4), 0xffffffffu, at("CHAR", 0), "an arc's cost is not"},
      {"shortcut", at("CHAR", 0, offsetof(engine::HierarchyArc, flags_and_middle)),
       engine::HierarchyArc::kForward | first_arc.node, at("CHAR", 0),
       "a shortcut does not pass a node below it"},
      {"arc that is no edge", at("CHAR", 0, offsetof(engine::HierarchyArc, node)),
       static_cast<uint32_t>(ranks.size() - 1), at("CHAR", 0), "section CHAR: "},
  };
  for (const Case& c : cases) {
    engine::ImageBytes damaged = good;
    // The value is copied in host byte order, the order in which the reader takes words.
    std::memcpy(reinterpret_cast<char*>(damaged.data()) + c.offset, &c.value, sizeof(c.value));
    const std::string error = ErrorOf(damaged, damaged.size() * 8);
    EXPECT_NE(
        error.find("The map data file W.mad is damaged (byte " + std::to_string(c.byte) + ": "),
        std::string::npos)
        << c.what << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.what << ": " << error;
  }
  // Cut short: in the header, and anywhere after it.
  EXPECT_NE(ErrorOf(good, 20).find("(byte 20: the file ends inside its header)"),
            std::string::npos);
  // Cut at 400 bytes the header is whole, so the error points at byte 16, where the header gives
  // the file's length, and quotes the real size.
  EXPECT_NE(ErrorOf(good, 400).find("(byte 16: the file holds 400 bytes, not"), std::string::npos);
}

// Every four-byte word of the image is overwritten with each of four values. A refused image must
// carry an error with a byte. An accepted one is queried by snapping, routing, area lookup and
// street near misses; their answers are not checked, only that the calls return. Cutting the image
// short must always be refused.
TEST(WorldImageTest, NoDamageCrashesTheReader) {
  const engine::ImageBytes good = SmallImage();
  const engine::World source = FixtureSource("usa");
  const std::vector<engine::RouteStopInput> stops{{source.places.front().position, "A", 0},
                                                  {source.places.back().position, "B", 0}};
  // Every word overwritten in turn, with values that are out of every range or just in it.
  for (size_t word = 0; word < good.size() * 2; ++word) {
    // All ones, the top bit alone, one and zero: out of every range, or at the edge of one.
    for (const uint32_t value : {0xffffffffu, 0x80000000u, 1u, 0u}) {
      engine::ImageBytes damaged = good;
      std::memcpy(reinterpret_cast<char*>(damaged.data()) + word * 4, &value, sizeof(value));
      const engine::WorldFileLoad load = engine::ReadWorldImage(nullptr, BytesOf(damaged), "W.mad");
      if (!load.index) {
        EXPECT_NE(load.error.find("is damaged (byte "), std::string::npos) << load.error;
        continue;
      }
      // What reads must answer, routes over the stored hierarchy too.
      engine::NearestRoadPoint(*load.index, {40.0, -83.0});
      std::string error;
      engine::PlanRoute(*load.index, engine::kDefaultSpeedsKmh, stops, &error);
      load.index->spatial.AreasAt(load.index->world, {40.0, -83.0});
      load.index->streets.NearMisses("main st", 3);
    }
  }
  // And cut short at every length.
  for (size_t size = 0; size < good.size() * 8; size += 4)
    EXPECT_NE(ErrorOf(good, size), "") << size;
}

}  // namespace
}  // namespace engine_test
