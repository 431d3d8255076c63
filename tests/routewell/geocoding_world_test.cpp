// Geocoding against a world made for the cases the fixture world lacks: three hundred streets of
// one name, and a place without a street address lying on a street.
#include <gtest/gtest.h>

#include <string>

#include "routewell/geocoding/address_geocoding.h"
#include "routewell/geocoding/reverse_geocoding.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

constexpr int kElmStreets = 300;

// Elm St number i runs east from (40 + i / 1000, -100) in "Town i"; the fountain stands on the
// middle of the first.
std::string ElmWorld() {
  std::string world = "MAPWORLD 1\nregion\tUSA\ncountry\tUnited States\ncategory\tLandmarks\t1\n";
  for (int i = 1; i <= kElmStreets; ++i) {
    const std::string latitude = std::to_string(40 + i / 1000.0);
    world += "road\t5\tElm St\t0\t\t\tTown " + std::to_string(i) + "\tWashington\t\t" + latitude +
             " -100.0, " + latitude + " -99.99\n";
  }
  world += "place\tLandmarks\tElm Fountain\t40.001 -99.995\t\tTown 1\tWashington\t\n";
  return world;
}

class GeocodingWorldTest : public RunningEngineTest {
 protected:
  std::string more_install_arguments() const override {
    const std::string path = test_support::ScratchDirectory() + "elm.mad";
    test_support::WriteFile(path, ElmWorld());
    return "--usa-world " + path;
  }
};

TEST_F(GeocodingWorldTest, TheListHoldsTheFirst200ResultsAndTheLastLineGivesResult200) {
  test_support::UseUiScript(
      "template 2004: select 2022 \"Elm St, Town 201, Washington\"; click \"Accept\"\n"
      "template 2004: select 2022 \"Elm St, Town 200, Washington\"; click \"Accept\"\n");
  routewell::GeocodeRequest request;
  request.address.street = "Elm St";
  request.interactive = true;
  routewell::LatLon position{-1, -1};
  // Line 201 is not there: nothing is selected, nothing accepted.
  EXPECT_EQ(routewell::GeocodeAddress(request, &position), routewell::kNotGeocoded);
  EXPECT_EQ(routewell::GeocodeAddress(request, &position), routewell::kGeocodedByChoice);
  EXPECT_NEAR(position.latitude, 40.2, 1e-6);
  EXPECT_NEAR(position.longitude, -99.995, 1e-6);
}

TEST_F(GeocodingWorldTest, APlaceWithoutStreetAddressGivesWayToTheStreetBeneathIt) {
  EXPECT_EQ(routewell::ReverseGeocode(-99.995, 40.001).value_or("(nothing)"), "Elm St");
}

}  // namespace
}  // namespace routewell_test
