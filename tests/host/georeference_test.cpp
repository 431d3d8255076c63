#include "outside/host/georeference.h"

#include <gtest/gtest.h>

namespace {

TEST(GeoreferenceTest, WorldFilesAreNamedAfterTheImage) {
  const struct {
    const char* image;
    const char* world;
  } cases[] = {{"a.jpg", "a.jgw"},
               {"/maps/b.tif", "/maps/b.tfw"},
               {"c.jpeg", "c.jgw"},
               {"d.png", "d.pgw"},
               {"plain", "plainw"}};
  for (const auto& c : cases)
    EXPECT_EQ(host::WorldFilePath(c.image), c.world) << c.image;
}

TEST(GeoreferenceTest, CoordinateSystemsOfKnownCodes) {
  const struct {
    int epsg;
    const char* coordsys;
  } cases[] = {
      {4326, "CoordSys Earth Projection 1, 104"},
      {4269, "CoordSys Earth Projection 1, 74"},
      {26901, "CoordSys Earth Projection 8, 74, \"m\", -177, 0, 0.9996, 500000, 0"},
      {26916, "CoordSys Earth Projection 8, 74, \"m\", -87, 0, 0.9996, 500000, 0"},
      {32632, "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0"},
      {32756, "CoordSys Earth Projection 8, 104, \"m\", 153, 0, 0.9996, 500000, 10000000"},
      {3857, "CoordSys Earth Projection 10, 157, \"m\", 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::MapInfoCoordSys(c.epsg), c.coordsys) << c.epsg;
  EXPECT_EQ(host::MapInfoCoordSys(26924), std::nullopt);
  EXPECT_EQ(host::MapInfoCoordSys(2154), std::nullopt);
}

TEST(GeoreferenceTest, GeographicImagesAreRegisteredInDegrees) {
  const host::ImageExtent extent{-87.5, 36.0, -86.5, 36.5, 400, 200, 4326};
  EXPECT_EQ(host::WorldFileText(extent), "0.0025\n0\n0\n-0.0025\n-87.49875\n36.49875\n");
  EXPECT_EQ(host::MapInfoRasterTable(extent, "g.jpg"),
            "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n"
            "  File \"g.jpg\"\n  Type \"RASTER\"\n"
            "  (-87.5,36.5) (0,0) Label \"Pt 1\",\n"
            "  (-86.5,36.5) (400,0) Label \"Pt 2\",\n"
            "  (-86.5,36) (400,200) Label \"Pt 3\",\n"
            "  (-87.5,36) (0,200) Label \"Pt 4\"\n"
            "  CoordSys Earth Projection 1, 104\n  Units \"degree\"\n");
  const host::ImageExtent unknown{0, 0, 10, 10, 10, 10, 2154};
  EXPECT_NE(host::MapInfoRasterTable(unknown, "u.jpg").find("CoordSys NonEarth Units \"m\"\n"),
            std::string::npos);
}

}  // namespace

TEST(GeoreferenceTest, TheExtentFollowsFromWherePixelCentresLie) {
  // A 10 x 4 image of 0.5 by 0.25 units a pixel whose upper-left corner is (100, 50); the
  // centres of its pixels lie half a pixel in. A position a little off both lines is averaged.
  const std::vector<host::PixelPosition> positions = {{0, 0, 100.25, 49.875},
                                                      {9, 0, 104.75, 49.875},
                                                      {9, 3, 104.75, 49.125},
                                                      {0, 3, 100.25, 49.125},
                                                      {4, 1, 102.25 + 0.01, 49.625 - 0.01}};
  const auto extent = host::ExtentFromPixelPositions(positions, 12, 6, 4326);
  ASSERT_TRUE(extent);
  EXPECT_NEAR(extent->x1, 100, 0.01);
  EXPECT_NEAR(extent->y2, 50, 0.01);
  EXPECT_NEAR(extent->x2, 106, 0.01);
  EXPECT_NEAR(extent->y1, 48.5, 0.01);
  EXPECT_EQ(extent->width, 12);
  EXPECT_EQ(extent->epsg, 4326);
  // One column (or one row) spans nothing.
  EXPECT_FALSE(host::ExtentFromPixelPositions({{0, 0, 1, 1}, {0, 5, 1, 2}}, 10, 10, 4326));
  EXPECT_FALSE(host::ExtentFromPixelPositions({}, 10, 10, 4326));
}
