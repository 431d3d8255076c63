// The info tool on a running engine: places and addresses under a click, the choice among
// several, the marker, and the areas around a point.
#include "routewell/geocoding/info_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/library.h"
#include "platform/com/variant.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::InfoMode;
using routewell::TheEngineState;

// Converts the view width from metres to the miles that the view's first field holds.
constexpr double kMetresPerMile = 1609.344;

// The GIS's view of 640 by 480 pixels around a point, each pixel 'metres' wide.
routewell::GisMapView ViewAround(double longitude, double latitude, double metres) {
  // Example: 10 metres per pixel gives 6400 m across. At latitude 47.595 the half width is 3200 /
  // (111320 × cos 47.595°), about 3200 / 75060, or 0.0426° of longitude.
  const double width_metres = metres * 640;
  const double half_longitude =
      width_metres / 2 / (111320.0 * std::cos(latitude * std::acos(-1.0) / 180));
  // The height follows from square pixels, width × 480 / 640. With 6400 m that is 2400 / 110574,
  // about 0.0217° either side.
  const double half_latitude = width_metres * 480 / 640 / 2 / 110574.0;
  // Field order is width in miles, pixel width and height, then the west-south corner and the
  // east-north corner.
  return {width_metres / kMetresPerMile,
          640,
          480,
          longitude - half_longitude,
          latitude - half_latitude,
          longitude + half_longitude,
          latitude + half_latitude};
}

class InfoToolTest : public RunningEngineTest {};

TEST_F(InfoToolTest, AClickOnAStreetGivesItsAddressAndMarksIt) {
  // At 2 metres per pixel the reach is tight enough that only the street under the click is found,
  // so no choice dialog appears.
  const auto found =
      routewell::RunInfoTool(-122.3455, 47.61, ViewAround(-122.3455, 47.61, 2), InfoMode::kPlace);
  // A result of 1 and a present answer are checked separately; the lake test shows result 1 with
  // no answer.
  ASSERT_EQ(found.result, 1);
  ASSERT_TRUE(found.answer);
  EXPECT_NE(found.answer->text.find("Pine St"), std::string::npos) << found.answer->text;
  EXPECT_NEAR(found.answer->latitude, 47.61, 1e-4);
  EXPECT_NEAR(found.answer->longitude, -122.3455, 1e-4);
  // Place mode leaves a marker in the engine state, and its symbol and highlight members are read
  // back here.
  ASSERT_TRUE(TheEngineState().found_location_marker);
  EXPECT_EQ(TheEngineState().found_location_marker.GetI4(routewell::members::kMarkerSymbol), 2);
  EXPECT_TRUE(TheEngineState().found_location_marker.GetBool(routewell::members::kMarkerHighlight));
}

TEST_F(InfoToolTest, SeveralCandidatesAreChosenFromAndCancelKeepsTheEarlierMarker) {
  test_support::UseUiScript(
      "caption \"Select a Place\": select 2021 2; click 1\n"
      "caption \"Select a Place\": click 2\n");
  // By the diner: the diner itself, Pine St and 2nd Ave lie within reach of the click.
  const auto view = ViewAround(-122.332, 47.6102, 40);
  const auto chosen = routewell::RunInfoTool(-122.332, 47.6102, view, InfoMode::kPlace);
  ASSERT_EQ(chosen.result, 1);
  ASSERT_TRUE(chosen.answer);
  EXPECT_NE(chosen.answer->text.find("2nd Ave"), std::string::npos) << chosen.answer->text;
  EXPECT_NEAR(chosen.answer->longitude, -122.33, 1e-3);
  // The marker's object identity is kept to show that the cancelled run does not replace it.
  const auto marker = TheEngineState().found_location_marker.object();
  ASSERT_TRUE(marker);

  const auto cancelled = routewell::RunInfoTool(-122.332, 47.6102, view, InfoMode::kPlace);
  EXPECT_EQ(cancelled.result, 0);
  EXPECT_FALSE(cancelled.answer);
  EXPECT_EQ(TheEngineState().found_location_marker.object(), marker);
}

// Area mode puts one labelled line per area, from zip code outward to the country, with no label
// on the country line.
TEST_F(InfoToolTest, AreasAroundAPointInTheUnitedStatesAreNamedLineByLine) {
  const auto found = routewell::RunInfoTool(-122.3475, 47.595, ViewAround(-122.3475, 47.595, 10),
                                            InfoMode::kAreas);
  ASSERT_EQ(found.result, 1);
  ASSERT_TRUE(found.answer);
  EXPECT_EQ(found.answer->text,
            "Zip/Postal: 98101\n"
            "Cenus Tract: 53033010100\n"
            "City: Alder Creek\n"
            "County: King County\n"
            "PMSA: Seattle-Bellevue-Everett, WA\n"
            "State: Washington\n"
            "United States");
  // Area mode places no marker.
  EXPECT_FALSE(TheEngineState().found_location_marker);
}

// The first call, with a full view, finds nothing at the lake and still reports 1. It also records
// the map's centre and altitude.
TEST_F(InfoToolTest, WithoutAWidthTheEnginesViewStaysAndNothingThereWritesNothing) {
  // Lake Tessa: water, with no object of its own and no road within reach.
  const double longitude = -122.245;
  const double latitude = 47.628;
  const auto first = routewell::RunInfoTool(longitude, latitude,
                                            ViewAround(longitude, latitude, 10), InfoMode::kPlace);
  EXPECT_EQ(first.result, 1);
  EXPECT_FALSE(first.answer);
  const auto& map = TheEngineState().active_map;
  // Read in kilometres, the unit the conversion leaves.
  const routewell::LatLon centre =
      routewell::LocationToLatLon(map.GetObject(routewell::members::kMapViewLocation));
  const double altitude = map.GetR8(routewell::members::kMapAltitude);

  // {} value-initialises the view, so its width and corners are zero. The checks below show the
  // map's centre and altitude are left where they were.
  const auto found = routewell::RunInfoTool(longitude, latitude, {}, InfoMode::kAreas);
  EXPECT_EQ(found.result, 1);
  EXPECT_FALSE(found.answer);
  const routewell::LatLon after =
      routewell::LocationToLatLon(map.GetObject(routewell::members::kMapViewLocation));
  // Altitude must match exactly. The centre goes through the latitude-longitude conversion, so it
  // is compared within a tolerance.
  EXPECT_EQ(map.GetR8(routewell::members::kMapAltitude), altitude);
  EXPECT_NEAR(after.latitude, centre.latitude, 1e-9);
  EXPECT_NEAR(after.longitude, centre.longitude, 1e-9);
}

// A world of its own: a town in Ontario, and one in Illinois inside two metropolitan areas.
class InfoToolWorldTest : public InfoToolTest {
 protected:
  // Writes a new North American data file over the installed one. Switching to region 2 and back
  // to 1 makes the engine open a new map that reads it.
  void SetUp() override {
    InfoToolTest::SetUp();
    PutFile(std::string(kInstallData) + "\\USA_CD.mad",
            "MAPWORLD 1\nregion\tUSA\ncountry\tUnited States\n"
            "area\t8\tWhitby\t43.85 -78.98, 43.85 -78.9, 43.9 -78.9, 43.9 -78.98\n"
            "area\t8\tLakeside\t40.0 -89.7, 40.0 -89.6, 40.1 -89.6, 40.1 -89.7\n"
            "area\t10\tSpringfield, IL MSA\t39.9 -89.8, 39.9 -89.5, 40.2 -89.5, 40.2 -89.8\n"
            "area\t10\tLakeside Metro\t39.9 -89.8, 39.9 -89.5, 40.2 -89.5, 40.2 -89.8\n"
            "area\t18\tOntario\t42.0 -83.0, 42.0 -74.0, 50.0 -74.0, 50.0 -83.0\n"
            "area\t18\tIllinois\t37.0 -91.5, 37.0 -87.5, 42.5 -87.5, 42.5 -91.5\n"
            "area\t2\tCanada\t42.0 -83.0, 42.0 -74.0, 50.0 -74.0, 50.0 -83.0\n"
            "area\t2\tUnited States\t37.0 -91.5, 37.0 -87.5, 42.5 -87.5, 42.5 -91.5\n");
    // A new map reads the changed data file.
    ASSERT_TRUE(routewell::SwitchMap(2, gis_));
    ASSERT_TRUE(routewell::SwitchMap(1, gis_));
  }
};

// In the Illinois answer, "Springfield, IL MSA" is printed as "MSA: Springfield, IL", while the
// second metropolitan area, "Lakeside Metro", has no such suffix and is printed bare. The Canadian
// areas get no labels at all.
TEST_F(InfoToolWorldTest, MetropolitanAreasAndCanadianAreas) {
  const auto illinois =
      routewell::RunInfoTool(-89.65, 40.05, ViewAround(-89.65, 40.05, 10), InfoMode::kAreas);
  ASSERT_TRUE(illinois.answer);
  EXPECT_EQ(illinois.answer->text,
            "City: Lakeside\nMSA: Springfield, IL\nLakeside Metro\nState: Illinois\nUnited States");

  const auto ontario =
      routewell::RunInfoTool(-78.94, 43.875, ViewAround(-78.94, 43.875, 10), InfoMode::kAreas);
  ASSERT_TRUE(ontario.answer);
  EXPECT_EQ(ontario.answer->text, "Whitby\nOntario\nCanada");
}

// Through the library's exports, as the GIS calls them: the click's coordinates are replaced
// and the text written only with an answer.
TEST(InfoToolExportsTest, TheAnswerReplacesTheClickAndFillsTheBuffer) {
  // Runs without the fixture: it sets up a temporary folder, installs version 16, loads the
  // library and initialises region 1, as the GIS does.
  UseTemporaryFolder();
  InstallEngine("--version 16");
  platform::Library routewell = test_support::LoadProduct("libroutewell.so");
  const auto regions =
      routewell.Find<decltype(MP_GetMapRegionsInstalled)>("MP_GetMapRegionsInstalled");
  const auto initialize = routewell.Find<decltype(MP_Initialize)>("MP_Initialize");
  const auto uninitialize = routewell.Find<decltype(MP_UnInitialize)>("MP_UnInitialize");
  const auto info_tool = routewell.Find<decltype(MP_GetMapInfoTool)>("MP_GetMapInfoTool");
  const auto info = routewell.Find<decltype(MP_GetMapInfo)>("MP_GetMapInfo");
  int16_t north_america = 0, europe = 0;
  regions(0, &north_america, &europe);
  const PLATFORM_HWND gis = MakeGisMapWindow();
  ASSERT_EQ(initialize(1, gis), 1);

  double longitude = -122.3475;
  double latitude = 47.595;
  const auto view = ViewAround(longitude, latitude, 10);
  char text[512] = "untouched";
  // The view's width in miles and its corners are passed as separate arguments. On success the
  // text buffer gets the same area lines as the area-mode test.
  EXPECT_EQ(info_tool(&longitude, &latitude, text, view.width, 640, 480, view.longitude1,
                      view.latitude1, view.longitude2, view.latitude2, 0x10000),
            1);
  EXPECT_STREQ(text,
               "Zip/Postal: 98101\nCenus Tract: 53033010100\nCity: Alder Creek\n"
               "County: King County\nPMSA: Seattle-Bellevue-Everett, WA\nState: Washington\n"
               "United States");
  // The call replaces the click's coordinates with the answer's position.
  EXPECT_NE(longitude, -122.3475);

  // The place shortcut on the lake: nothing there, nothing written.
  longitude = -122.245;
  latitude = 47.628;
  std::snprintf(text, sizeof text, "untouched");
  // At the lake the call reports 1 but writes neither the text nor the coordinates.
  EXPECT_EQ(info(&longitude, &latitude, text, -1.0, 640, 480, 0, 0, 0, 0), 1);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(longitude, -122.245);
  // A null longitude fails outright.
  EXPECT_EQ(info(nullptr, &latitude, text, -1.0, 640, 480, 0, 0, 0, 0), 0);
  // The engine is uninitialised before its GIS window is destroyed.
  uninitialize();
  platform::ui::DestroyWindow(gis);
}

}  // namespace
}  // namespace routewell_test
