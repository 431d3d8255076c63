// Capture-date labels on map images written by AL_GetTerraServiceMap. The capture-date answers
// come from a loopback server with the exact bytes of each case, the map from the imagery
// service; the expected file is the service's image stamped with the expected label.
#include <gtest/gtest.h>

#include <optional>

#include "skyplate/terraserver/image_label.h"
#include "tests/platform/net_raw_server.h"
#include "tests/platform/net_test_client.h"
#include "tests/terraserver/skyplate_service_fixture.h"

namespace terraserver_test {
namespace {

constexpr char kUnknown[] = "Captured Date Unknown";

class MapLabelTest : public SkyplateServiceTest {
 protected:
  void SetUp() override {
    SkyplateServiceTest::SetUp();
    // The map service listens on a port of its own; port 80 of the built-in host then answers
    // only the capture-date lookups.
    LoadSkyplate("\"TerraServerHTTPPort\"=\"8080\"\n");
  }

  void RouteLookupsTo(const net_test::RawServer& lookups) {
    RouteToLoopback({{std::string(kBuiltInHost) + ":80", lookups.port()},
                     {std::string(kBuiltInHost) + ":8080", service_.port()}});
  }

  // The example's image for the imagery type as the service sends it, stamped with the label
  // when there is one.
  std::string Expected(int32_t imagery_type, const std::optional<std::string>& label) {
    const char* layer = imagery_type == 2 ? "drg" : imagery_type == 3 ? "UrbanArea" : "doq";
    const std::string path = dir_ + "expected.jpg";
    test_support::WriteFile(path, ServiceImage(net_test::GetMapObject(layer, 500000, 4000000,
                                                                      501000, 4001000, 800, 600)));
    if (label)
      skyplate::StampImageLabel(path, *label);
    return test_support::ReadFile(path);
  }
};

TEST_F(MapLabelTest, CaptureDatesAreWrittenOutAndUnknownDatesLabelledByType) {
  const struct {
    const char* what;
    std::string answer;
    int32_t imagery_type;
    std::optional<std::string> label;
  } cases[] = {
      {"a date with a time", HttpAnswer(200, TileMetaAnswer("2004-03-05T10:20:30")), 1,
       "05 March 2004"},
      {"a topographic map's date", HttpAnswer(200, TileMetaAnswer("1991-04-28T00:00:00")), 2,
       "28 April 1991"},
      {"an urban photograph's date", HttpAnswer(200, TileMetaAnswer("2004-03-05T00:00:00")), 3,
       "05 March 2004"},
      {"a date without a time", HttpAnswer(200, TileMetaAnswer("2004-03-05")), 1, "05 March 2004"},
      {"a leap day", HttpAnswer(200, TileMetaAnswer("2004-02-29T00:00:00")), 1, "29 February 2004"},
      {"1970 for an aerial photograph", HttpAnswer(200, TileMetaAnswer("1970-01-01T00:00:00")), 1,
       kUnknown},
      {"1970 for a topographic map", HttpAnswer(200, TileMetaAnswer("1970-01-01T00:00:00")), 2,
       kUnknown},
      {"1970 for an urban photograph", HttpAnswer(200, TileMetaAnswer("1970-01-01T00:00:00")), 3,
       std::nullopt},
      {"1970 for type 5", HttpAnswer(200, TileMetaAnswer("1970-01-01T00:00:00")), 5, std::nullopt},
      {"no capture element, aerial", HttpAnswer(200, TileMetaAnswer(std::nullopt)), 1, kUnknown},
      {"no capture element, type 0", HttpAnswer(200, TileMetaAnswer(std::nullopt)), 0, kUnknown},
      {"no capture element, urban", HttpAnswer(200, TileMetaAnswer(std::nullopt)), 3, std::nullopt},
      {"a SOAP fault", HttpAnswer(500, TileMetaAnswer("2004-03-05T00:00:00")), 2, kUnknown},
      {"no answer at all", "", 1, kUnknown},
      // Dates that no clock of 1970 or later can hold still name a day: they are written out.
      {"a date before 1970", HttpAnswer(200, TileMetaAnswer("1969-07-20T00:00:00")), 1,
       "20 July 1969"},
      // Texts that name no day are no date: the image is labelled as without one.
      {"a text that is no date", HttpAnswer(200, TileMetaAnswer("sometime")), 1, kUnknown},
      {"a day the calendar lacks", HttpAnswer(200, TileMetaAnswer("2003-02-29T00:00:00")), 2,
       kUnknown},
      {"a text that is no date, urban", HttpAnswer(200, TileMetaAnswer("sometime")), 3,
       std::nullopt},
  };
  for (const auto& c : cases) {
    const net_test::RawServer lookups({c.answer, 0});
    RouteLookupsTo(lookups);
    MapCall call;
    call.path = dir_ + "labelled.jpg";
    call.imagery_type = c.imagery_type;
    call.latitude = 42.25;
    call.longitude = -83.5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetMap(call), 1) << c.what;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lookups.connections(), 1) << c.what;
    EXPECT_TRUE(test_support::ReadFile(call.path) == Expected(c.imagery_type, c.label))
        << c.what << ": expected " << c.label.value_or("no label");
  }
}

TEST_F(MapLabelTest, TheLookupAsksForTheCallersPointLongitudeFirst) {
  const net_test::RawServer lookups({HttpAnswer(200, TileMetaAnswer("2004-03-05T00:00:00")), 0});
  RouteLookupsTo(lookups);
  MapCall call;
  call.path = dir_ + "point.jpg";
  call.latitude = 42.25;
  call.longitude = -83.5;
  ASSERT_EQ(GetMap(call), 1);
  const std::string request = lookups.LastRequest();
  EXPECT_NE(request.find("<msr:Lon>-83.500000</msr:Lon>\n         <msr:Lat>42.250000</msr:Lat>"),
            std::string::npos)
      << request;
}

TEST_F(MapLabelTest, WithoutAPointThereIsNoLookupAndNoLabel) {
  const net_test::RawServer lookups({HttpAnswer(200, TileMetaAnswer("2004-03-05T00:00:00")), 0});
  RouteLookupsTo(lookups);
  for (const auto& [latitude, longitude] :
       {std::pair{kNoPoint, kNoPoint}, {kNoPoint, -83.5}, {42.25, kNoPoint}}) {
    MapCall call;
    call.path = dir_ + "plain.jpg";
    call.latitude = latitude;
    call.longitude = longitude;
    ASSERT_EQ(GetMap(call), 1);
    EXPECT_TRUE(test_support::ReadFile(call.path) == Expected(1, std::nullopt))
        << latitude << ", " << longitude;
  }
  EXPECT_EQ(lookups.connections(), 0);
}

}  // namespace
}  // namespace terraserver_test
