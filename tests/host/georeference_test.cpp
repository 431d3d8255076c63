/*
 * Exercises the georeference helpers from naming a world file, through looking up an EPSG code, to
 * the texts written beside an image and the choice of whether an existing table may be
 * overwritten. LookUpEpsg returns a variant whose index 0 holds a CoordinateSystem (units, axis
 * order, WKT and an optional MapInfo CoordSys clause) and whose index 1 holds an error message. An
 * ImageExtent, meaning corners, pixel size and EPSG code, feeds both the world-file text and the
 * raster table. ExtentFromPixelPositions goes the other way, fitting an extent from pixels whose
 * positions are known.
 */
#include "outside/host/georeference.h"

#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "tests/support/test_support.h"

namespace {

// The world file takes the first and last letters of the image's extension plus "w", so "jpeg"
// gives "jgw" like "jpg"; a name with no extension just gains a "w".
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

TEST(GeoreferenceTest, CoordinateSystemsComeFromTheProjDatabase) {
  const struct {
    int epsg;
    const char* units;
    bool north_first;
    const char* coordsys;  // empty: MapInfo cannot express it
  } cases[] = {
      {4326, "degree", true, "CoordSys Earth Projection 1, 104"},
      {4269, "degree", true, "CoordSys Earth Projection 1, 74"},
      {26916, "m", false, "CoordSys Earth Projection 8, 74, \"m\", -87, 0, 0.9996, 500000, 0"},
      {32756, "m", false,
       "CoordSys Earth Projection 8, 104, \"m\", 153, 0, 0.9996, 500000, 10000000"},
      {3857, "m", false, "CoordSys Earth Projection 10, 157, \"m\", 0"},
      // Washington North in US survey feet, not metres: the false easting stays in feet.
      {2926, "survey ft", false,
       "CoordSys Earth Projection 3, 74, \"survey ft\", -120.83333333333333, 47, "
       "48.733333333333334, 47.5, 1640416.667, 0"},
      {27700, "m", false,
       "CoordSys Earth Projection 8, 79, \"m\", -2, 49, 0.9996012717, 400000, -100000"},
      {2154, "m", false, ""},  // a datum MapInfo's list here lacks
  };
  for (const auto& c : cases) {
    const auto found = host::LookUpEpsg(c.epsg);
    ASSERT_EQ(found.index(), 0u) << c.epsg;
    const host::CoordinateSystem& system = std::get<0>(found);
    EXPECT_EQ(system.units, c.units) << c.epsg;
    EXPECT_EQ(system.north_first, c.north_first) << c.epsg;
    // Every system's WKT must carry the EPSG authority clause for the very code that was asked
    // for.
    EXPECT_NE(system.wkt.find("AUTHORITY[\"EPSG\",\"" + std::to_string(c.epsg) + "\"]]"),
              std::string::npos)
        << system.wkt;
    EXPECT_EQ(system.coordsys.value_or(""), c.coordsys) << c.epsg;
    // A reason for having no CoordSys is given exactly when the clause is missing, never both and
    // never neither.
    EXPECT_EQ(system.no_coordsys_reason.empty(), system.coordsys.has_value()) << c.epsg;
  }
  // An unknown code and a system that is not two-dimensional are errors, not non-earth ones.
  for (const int epsg : {999999, 0, 4978}) {
    const auto found = host::LookUpEpsg(epsg);
    ASSERT_EQ(found.index(), 1u) << epsg;
    // The error message names the failing code in the form "EPSG:n".
    EXPECT_NE(std::get<1>(found).find("EPSG:" + std::to_string(epsg)), std::string::npos);
  }
}

TEST(GeoreferenceTest, GeographicImagesAreRegisteredInDegrees) {
  // A worked case: 1 degree across 400 pixels and 0.5 degree over 200 give 0.0025 a pixel; the
  // world file's last two lines are the centre of the upper-left pixel, -87.5 + 0.00125 =
  // -87.49875 and 36.5 - 0.00125 = 36.49875, and the y step is negative because rows run
  // southwards.
  const host::ImageExtent extent{-87.5, 36.0, -86.5, 36.5, 400, 200, 4326};
  EXPECT_EQ(host::WorldFileText(extent), "0.0025\n0\n0\n-0.0025\n-87.49875\n36.49875\n");
  // The four control points tie the image's pixel corners, starting at the upper left and going
  // clockwise, to the matching corners of the extent.
  EXPECT_EQ(host::MapInfoRasterTable(extent, "CoordSys Earth Projection 1, 104", "degree", "g.jpg"),
            "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n"
            "  File \"g.jpg\"\n  Type \"RASTER\"\n"
            "  (-87.5,36.5) (0,0) Label \"Pt 1\",\n"
            "  (-86.5,36.5) (400,0) Label \"Pt 2\",\n"
            "  (-86.5,36) (400,200) Label \"Pt 3\",\n"
            "  (-87.5,36) (0,200) Label \"Pt 4\"\n"
            "  CoordSys Earth Projection 1, 104\n  Units \"degree\"\n");
}

TEST(GeoreferenceTest, TheSidecarGivesGdalTheSystemAndItsAxisOrder) {
  // std::get<0> assumes the lookup succeeds; the earlier test checks that it does for 4326.
  const auto geographic = std::get<0>(host::LookUpEpsg(4326));
  // 4326 is north-first, so its mapping is "2,1", while 26916 is not and keeps "1,2"; quotes in
  // the WKT are escaped as &quot; inside the XML.
  const std::string aux = host::AuxXmlText(geographic);
  EXPECT_EQ(
      aux.rfind("<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"2,1\">GEOGCS[&quot;WGS 84&quot;",
                0),
      0u)
      << aux;
  EXPECT_NE(aux.find("</SRS>\n</PAMDataset>\n"), std::string::npos) << aux;
  EXPECT_NE(host::AuxXmlText(std::get<0>(host::LookUpEpsg(26916))).find("Mapping=\"1,2\""),
            std::string::npos);
}

TEST(GeoreferenceTest, OnlyItsOwnRegistrationIsReplaced) {
  const std::string folder = test_support::ScratchDirectory();
  const auto write = [&](const std::string& name, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomically(folder + name, text));
  };
  // The same registration, made for photo.jpg, is written as other.tab too, so that other.tab
  // registers an image other than other.jpg.
  const std::string own = host::MapInfoRasterTable(
      {0, 0, 1, 1, 1, 1, 4326}, "CoordSys Earth Projection 1, 104", "degree", "photo.jpg");
  write("photo.tab", own);
  write("other.tab", own);
  // roads.tab gets its .map, .dat and .id files beside it, the mark of a vector table, while
  // notes.tab has none of them.
  write("roads.tab", "!table\n!version 300\n\nDefinition Table\n  Type NATIVE Charset \"x\"\n");
  for (const char* part : {"roads.map", "roads.dat", "roads.id"})
    write(part, "");
  write("notes.tab", "!table\nDefinition Table\n  Type NATIVE\n");
  const struct {
    const char* image;
    const char* refusal;  // empty: may be replaced
  } cases[] = {
      {"new.jpg", ""},
      {"photo.jpg", ""},
      {"other.jpg", "other.tab registers another image, not other.jpg"},
      {"roads.jpg", "roads.tab is a vector table (roads.map, roads.dat, roads.id beside it)"},
      {"notes.png", "notes.tab is a table of its own, not a raster registration"},
  };
  for (const auto& c : cases) {
    // No value means the table may be written, both when none exists yet (new.jpg) and when it is
    // the image's own registration.
    EXPECT_EQ(host::RefusalToReplaceTable(folder + c.image).value_or(""), c.refusal) << c.image;
  }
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
  // The image is given as 12 by 6 pixels, not the 10 by 4 the positions span, so the extent
  // reaches 100 + 12 × 0.5 = 106 across and 50 - 6 × 0.25 = 48.5 down.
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
  // With no positions there is no extent either.
  EXPECT_FALSE(host::ExtentFromPixelPositions({}, 10, 10, 4326));
}
