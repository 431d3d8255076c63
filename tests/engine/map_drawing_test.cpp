// The geometry behind drawing a map: road records joined into lines, and lines and rings cut to
// the window before they reach the drawing library.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "outside/engine/pixel_clip.h"
#include "outside/engine/road_lines.h"

namespace engine {
namespace {

std::vector<std::vector<std::pair<double, double>>> PointsOf(const std::vector<RoadLine>& lines) {
  std::vector<std::vector<std::pair<double, double>>> all;
  for (const RoadLine& line : lines) {
    all.emplace_back();
    for (const PixelPoint& point : line.points)
      all.back().emplace_back(point.x, point.y);
  }
  return all;
}

TEST(RoadLinesTest, RecordsOfOneClassAndNameJoinEndToEndWhicheverWayTheyRun) {
  const std::string main = "Main St", oak = "Oak St";
  // Main St in three records, the middle one drawn against the others; Oak St crosses at the
  // first joint, and a highway of the same name continues Main St's last record.
  const std::vector<RoadLine> lines = JoinRoadLines({
      {5, main, {{0, 0}, {10, 0}}},
      {5, main, {{20, 0}, {15, 1}, {10, 0}}},
      {5, oak, {{10, -10}, {10, 0}}},
      {5, main, {{20, 0}, {30, 0}}},
      {3, main, {{30, 0}, {40, 0}}},
  });
  ASSERT_EQ(lines.size(), 3u);
  const auto points = PointsOf(lines);
  const std::vector<std::pair<double, double>> main_street = {
      {0, 0}, {10, 0}, {15, 1}, {20, 0}, {30, 0}};
  const std::vector<std::pair<double, double>> reversed(main_street.rbegin(), main_street.rend());
  EXPECT_TRUE(std::count(points.begin(), points.end(), main_street) +
                  std::count(points.begin(), points.end(), reversed) ==
              1);
}

TEST(RoadLinesTest, AtAJunctionOfThreeEveryRecordIsDrawnOnceAndDegenerateOnesAreLeftOut) {
  const std::string name = "Elm St";
  const std::vector<RoadLine> lines = JoinRoadLines({
      {5, name, {{0, 0}, {5, 5}}},
      {5, name, {{5, 5}, {10, 0}}},
      {5, name, {{5, 5}, {5, 10}}},
      {5, name, {{7, 7}}},
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points.size() + lines[1].points.size(), 5u);  // the shared point twice
}

TEST(PixelClipTest, ALineThatLeavesAndComesBackIsCutIntoItsPartsInside) {
  const auto parts =
      ClipPolyline({{-50, 5}, {50, 5}, {150, 5}, {150, 50}, {50, 50}}, {0, 0, 100, 100});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_DOUBLE_EQ(parts[0].front().x, 0);
  EXPECT_DOUBLE_EQ(parts[0].back().x, 100);
  EXPECT_EQ(parts[0].size(), 3u);
  EXPECT_DOUBLE_EQ(parts[1].front().x, 100);
  EXPECT_DOUBLE_EQ(parts[1].back().x, 50);
  EXPECT_TRUE(ClipPolyline({{-50, -5}, {150, -5}}, {0, 0, 100, 100}).empty());
}

TEST(PixelClipTest, ARingMillionsOfPixelsOutIsCutToTheBoxItCovers) {
  const std::vector<PixelPoint> cut =
      ClipRing({{-4e9, -4e9}, {4e9, -4e9}, {4e9, 4e9}, {-4e9, 4e9}}, {-64, -64, 864, 664});
  ASSERT_EQ(cut.size(), 4u);
  for (const PixelPoint& corner : cut) {
    EXPECT_TRUE(corner.x == -64 || corner.x == 864) << corner.x;
    EXPECT_TRUE(corner.y == -64 || corner.y == 664) << corner.y;
  }
  EXPECT_TRUE(ClipRing({{1000, 1000}, {1100, 1000}, {1100, 1100}}, {0, 0, 100, 100}).empty());
}

}  // namespace
}  // namespace engine
