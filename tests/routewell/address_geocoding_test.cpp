// Geocoding table addresses on a running engine with the fixture world: clean matches taken at
// once, the first of several and the postal code when the run allows them, the match dialog
// answered by automation scripts, and the engine recycled every 251st call.
#include "routewell/geocoding/address_geocoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/files.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/geocoding/address_line.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::AddressFields;
using routewell::GeocodeRequest;
using routewell::LatLon;
using routewell::TheEngineState;

// Where the fixture world's addresses lie: along their roads by their house numbers.
// The engine puts a house number 8 m to its side of the street: odd numbers on the left, north
// of these eastward streets.
constexpr double kLeftSideDegrees = 0.008 / (6378.15 * 3.14159265358979 / 180);
constexpr LatLon k151MainStAlderCreek{47.6 + kLeftSideDegrees, -122.35 + 0.05 * 50 / 98};
constexpr LatLon k43BirchSt{47.66 + kLeftSideDegrees, -122.22 + 0.03 * 42 / 98};
constexpr LatLon kMainStAlderCreek{47.6, -122.325};  // the road's middle
constexpr LatLon kMainStBirchfield{47.655, -122.205};
constexpr LatLon kPostalArea98004{47.66, -122.205};  // the area's middle
constexpr LatLon kUntouched{-1, -1};

struct Outcome {
  int32_t code;
  LatLon position;
};

GeocodeRequest Request(AddressFields address, bool accept_first = false, bool fallback = false,
                       bool interactive = false) {
  GeocodeRequest request;
  request.address = std::move(address);
  request.accept_first = accept_first;
  request.postal_code_fallback = fallback;
  request.interactive = interactive;
  request.status = "Record 7 of 20";
  return request;
}

Outcome Geocode(const GeocodeRequest& request) {
  LatLon position = kUntouched;
  const int32_t code = routewell::GeocodeAddress(request, &position);
  return {code, position};
}

void ExpectAt(const Outcome& outcome, int32_t code, const LatLon& where) {
  EXPECT_EQ(outcome.code, code);
  EXPECT_NEAR(outcome.position.latitude, where.latitude, 1e-6);
  EXPECT_NEAR(outcome.position.longitude, where.longitude, 1e-6);
}

TEST(AddressLineTest, JoinsTheTextsThatAreThereWithCommas) {
  struct Case {
    AddressFields address;
    std::string line;
  } const cases[] = {
      {{"151 Main St", "Alder Creek", "Washington", "98101"},
       "151 Main St, Alder Creek, Washington, 98101"},
      {{"", "Alder Creek", "", "98101"}, "Alder Creek, 98101"},
      {{"Main St", "", "", ""}, "Main St"},
      {{"", "", "", "98004"}, "98004"},
      {{"", "", "", ""}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(routewell::AddressLine(c.address), c.line);
}

TEST(AddressGeocodingWithoutEngineTest, GivesNothingAndAsksNothingAlsoWhenRecycling) {
  testing::internal::CaptureStderr();
  for (int call = 1; call <= 251; ++call) {
    EXPECT_EQ(Geocode(Request({"151 Main St", "", "", ""}, true, true, true)).code,
              routewell::kNotGeocoded);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no disc prompt, no dialog
}

using AddressGeocodingTest = RunningEngineTest;

TEST_F(AddressGeocodingTest, OneGoodMatchIsTakenWithoutAskingAlsoInInteractiveRuns) {
  testing::internal::CaptureStderr();
  ExpectAt(
      Geocode(Request({"151 Main St", "Alder Creek", "Washington", "98101"}, false, false, true)),
      routewell::kGeocodedExactly, k151MainStAlderCreek);
  ExpectAt(Geocode(Request({"43 Birch St", "Birchfield", "", ""})), routewell::kGeocodedExactly,
           k43BirchSt);
  // The secondary locality is searched as the engine's other city.
  GeocodeRequest other_city = Request({"43 Birch St", "Elsewhere", "", ""});
  other_city.other_city = "Birchfield";
  ExpectAt(Geocode(other_city), routewell::kGeocodedExactly, k43BirchSt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no dialog
}

TEST_F(AddressGeocodingTest, TheFirstOfSeveralIsTakenOnlyWhenTheRunSaysSoAndTheMatchIsGoodEnough) {
  // Main St in both towns: ambiguous.
  ExpectAt(Geocode(Request({"Main St", "", "", ""}, true)), routewell::kGeocodedFirstOfSeveral,
           kMainStAlderCreek);
  ExpectAt(Geocode(Request({"Main St", "", "", ""})), routewell::kNotGeocoded, kUntouched);
  // Birch St has no number 150: no good match, which is never taken unasked.
  ExpectAt(Geocode(Request({"150 Birch St", "Birchfield", "", ""}, true)), routewell::kNotGeocoded,
           kUntouched);
}

TEST_F(AddressGeocodingTest, ThePostalCodeAloneIsTheFallBack) {
  ExpectAt(Geocode(Request({"1 Nowhere Rd", "", "", "98004"}, false, true)),
           routewell::kGeocodedByPostalCode, kPostalArea98004);
  ExpectAt(Geocode(Request({"1 Nowhere Rd", "", "", "98004"})), routewell::kNotGeocoded,
           kUntouched);
  ExpectAt(Geocode(Request({"1 Nowhere Rd", "", "", "99999"}, false, true)),
           routewell::kNotGeocoded, kUntouched);
}

TEST_F(AddressGeocodingTest, NothingFoundOpensNoDialog) {
  testing::internal::CaptureStderr();
  ExpectAt(Geocode(Request({"1 Nowhere Rd", "Alder Creek", "", ""}, false, false, true)),
           routewell::kNotGeocoded, kUntouched);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AddressGeocodingTest, TheUserChoosesACandidateOfTheFullSearch) {
  // Each rule runs only when the dialog shows the texts it names.
  test_support::UseUiScript(
      "text \"Main St, Washington\": select 2022 \"Main St, Birchfield, Washington, 98004\"\n"
      "text \"Ambiguous match found.\": select 2022 \"Main St, Birchfield, Washington, 98004\"\n"
      "text \"Record 7 of 20\": click \"Accept\"\n");
  // The fall-back search (no postal code) finds nothing; the dialog lists the full search's
  // streets.
  ExpectAt(Geocode(Request({"Main St", "", "Washington", ""}, false, true, true)),
           routewell::kGeocodedByChoice, kMainStBirchfield);
}

TEST_F(AddressGeocodingTest, IgnoringLeavesTheRecordAndCancellingAsksFirst) {
  test_support::UseUiScript(
      "template 2004: click \"Ignore\"\n"
      "template 2004: click \"Cancel\"\n"
      "text \"Cancel Geocoding?\": answer No\n"
      "template 2004: click \"Accept\"\n"
      "template 2004: key escape\n"
      "text \"Cancel Geocoding?\": answer Yes\n");
  const GeocodeRequest ambiguous = Request({"Main St", "", "", ""}, false, false, true);
  ExpectAt(Geocode(ambiguous), routewell::kNotGeocoded, kUntouched);
  // Cancel answered No keeps the dialog; Accept then takes the first line.
  ExpectAt(Geocode(ambiguous), routewell::kGeocodedByChoice, kMainStAlderCreek);
  ExpectAt(Geocode(ambiguous), routewell::kGeocodingCancelled, kUntouched);
}

TEST_F(AddressGeocodingTest, NoGoodMatchIsOfferedWithItsOwnText) {
  test_support::UseUiScript("text \"No good match found.\": click \"Accept\"\n");
  ExpectAt(Geocode(Request({"150 Birch St", "Birchfield", "", ""}, true, false, true)),
           routewell::kGeocodedByChoice, {47.66, -122.205});
}

TEST_F(AddressGeocodingTest, Every251stCallMakesTheMapAnewAndGeocodingGoesOn) {
  const GeocodeRequest request = Request({"151 Main St", "Alder Creek", "Washington", "98101"});
  const auto first_map = TheEngineState().active_map.object();
  for (int call = 1; call <= 250; ++call)
    ASSERT_EQ(Geocode(request).code, routewell::kGeocodedExactly) << call;
  EXPECT_EQ(TheEngineState().active_map.object(), first_map);
  TheEngineState().route_cache.route = platform::com::DispatchDriver(
      TheEngineState().active_map.GetObject(routewell::members::kMapRoute));

  ExpectAt(Geocode(request), routewell::kGeocodedExactly, k151MainStAlderCreek);  // the 251st
  EXPECT_FALSE(TheEngineState().route_cache.route);
  const auto second_map = TheEngineState().active_map.object();
  EXPECT_FALSE(second_map == first_map);
  EXPECT_EQ(TheEngineState().current_region, 1);
  ExpectAt(Geocode(request), routewell::kGeocodedExactly, k151MainStAlderCreek);
  EXPECT_EQ(TheEngineState().active_map.object(), second_map);
}

TEST_F(AddressGeocodingTest, WithoutMapDataOrMapNothingIsGeocoded) {
  const GeocodeRequest request = Request({"151 Main St", "Alder Creek", "Washington", "98101"});
  ASSERT_TRUE(platform::DeleteFile(std::string(kInstallData) + "\\USA_CD.mad"));
  testing::internal::CaptureStderr();
  ExpectAt(Geocode(request), routewell::kNotGeocoded, kUntouched);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to find network files"),
            std::string::npos);

  routewell::StopEngine();
  ExpectAt(Geocode(request), routewell::kNotGeocoded, kUntouched);
}

}  // namespace
}  // namespace routewell_test
