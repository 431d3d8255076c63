// Finding places by name and the one found-location marker, on a running engine with the fixture
// world. The map's markers are read from the map saved as a file.
#include "routewell/geocoding/found_location.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

class FoundLocationTest : public RunningEngineTest {
 protected:
  // The markers on the map: "latitude longitude symbol highlighted name note" each.
  std::vector<std::string> Markers() const {
    const std::string path = temp_ + "markers.ptm";
    TheEngineState().map_control->SaveMapAs(path);
    std::istringstream lines(test_support::ReadFile(path));
    std::vector<std::string> markers;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("marker\t", 0) == 0)
        markers.push_back(line.substr(7));
    }
    return markers;
  }
};

TEST_F(FoundLocationTest, FindGivesTheNameAndPositionAndTakesTheEnginesResultOffTheMap) {
  // The engine shows a find's result on the map until it is deleted.
  const auto shown = TheEngineState().active_map.CallObject(
      routewell::members::kFindByText, {platform::com::Variant::Text("Harbor Grill")});
  ASSERT_EQ(Markers().size(), 1u);

  const std::optional<routewell::FoundPlace> grill = routewell::FindLocation("Harbor Grill", 1);
  ASSERT_TRUE(grill);
  EXPECT_EQ(grill->name, "Harbor Grill");
  EXPECT_NEAR(grill->position.latitude, 47.6002, 1e-9);
  EXPECT_NEAR(grill->position.longitude, -122.345, 1e-9);
  const std::optional<routewell::FoundPlace> town =
      routewell::FindLocation("Birchfield, Washington", 0);
  ASSERT_TRUE(town);
  EXPECT_EQ(town->name, "Birchfield");
  EXPECT_NEAR(town->position.latitude, 47.66, 1e-9);
  EXPECT_NEAR(town->position.longitude, -122.205, 1e-9);
  EXPECT_EQ(Markers().size(), 1u);  // only the result this test left
}

TEST_F(FoundLocationTest, OneMarkerIsKeptAtATimeAndClearingRemovesOnlyThatOne) {
  routewell::ClearFoundLocation();  // none yet: nothing happens
  ASSERT_TRUE(routewell::InsertFoundLocation(47.61, -122.34, "First"));
  ASSERT_TRUE(routewell::InsertFoundLocation(47.6, -122.33, "Second"));
  // A found place's symbol, highlighted, with its name as its note.
  EXPECT_EQ(Markers(),
            (std::vector<std::string>{"47.609999999999999\t-122.34\t2\t1\tFirst\tFirst",
                                      "47.600000000000001\t-122.33\t2\t1\tSecond\tSecond"}));
  routewell::ClearFoundLocation();
  ASSERT_EQ(Markers().size(), 1u);
  EXPECT_NE(Markers()[0].find("First"), std::string::npos);
  routewell::ClearFoundLocation();
  EXPECT_EQ(Markers().size(), 1u);
}

TEST_F(FoundLocationTest, AFindRemovesTheMarkerAlsoWhenItFindsNothing) {
  ASSERT_TRUE(routewell::InsertFoundLocation(47.61, -122.34, "Here"));
  EXPECT_FALSE(routewell::FindLocation("Atlantis", 0));
  EXPECT_TRUE(Markers().empty());
}

TEST_F(FoundLocationTest, AMapSwitchDropsTheMarkerWhichIsNotTouchedAgain) {
  ASSERT_TRUE(routewell::InsertFoundLocation(47.61, -122.34, "Here"));
  ASSERT_TRUE(routewell::SwitchMap(2, gis_));
  EXPECT_FALSE(TheEngineState().found_location_marker);
  routewell::ClearFoundLocation();
  EXPECT_TRUE(Markers().empty());
}

TEST_F(FoundLocationTest, EngineErrorsAreReportedAndGiveNothing) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(routewell::InsertFoundLocation(91, 0, "Beyond the pole"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "message box \"CartocrateMapInfo\": The latitude must be between -90 and 90"),
            std::string::npos);
  EXPECT_TRUE(Markers().empty());

  routewell::StopEngine();
  EXPECT_FALSE(routewell::InsertFoundLocation(47.61, -122.34, "Here"));
  EXPECT_FALSE(routewell::FindLocation("Harbor Grill", 0));
  routewell::ClearFoundLocation();
}

}  // namespace
}  // namespace routewell_test
