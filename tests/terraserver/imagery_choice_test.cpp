// Choosing imagery: urban colour photographs at a place, and the region of the time zone.
#include "skyplate/terraserver/imagery_choice.h"

#include <gtest/gtest.h>

#include "platform/base/environment.h"
#include "tests/terraserver/skyplate_service_fixture.h"

namespace terraserver_test {
namespace {

TEST(ImageryChoiceTest, EveryTimeZoneBiasHasItsRegion) {
  const struct {
    int bias;
    int16_t region;
  } cases[] = {
      {0, 1},   {300, 0}, {480, 0}, {360, 0},  {420, 0}, {240, 3}, {299, 3}, {481, 3},  {-1, 2},
      {-30, 2}, {-59, 2}, {-60, 3}, {-120, 3}, {1, 3},   {60, 3},  {600, 3}, {-720, 3}, {-840, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(skyplate::RegionForTimeZoneBias(c.bias), c.region) << c.bias;
  }
}

class ImageryChoiceExportsTest : public SkyplateServiceTest {
 protected:
  void TearDown() override {
    platform::SetEnvironmentValue("TZ", std::nullopt);
    SkyplateServiceTest::TearDown();
  }
};

TEST_F(ImageryChoiceExportsTest, TheDefaultMapFollowsTheStandardTimeOfTheZone) {
  LoadSkyplate();
  const struct {
    const char* zone;
    int16_t region;
  } cases[] = {
      {"UTC0", 1},
      {"GMT0BST,M3.5.0/1,M10.5.0", 1},
      {"EST5EDT,M3.2.0,M11.1.0", 0},
      {"PST8PDT", 0},
      {"AST4", 3},
      {"CET-1CEST", 3},
      {"<+0030>-00:30", 2},
      {"<-0001>00:01", 3},
  };
  for (const auto& c : cases) {
    platform::SetEnvironmentValue("TZ", c.zone);
    EXPECT_EQ(DefaultMapFromTimeZone(), c.region) << c.zone;
  }
}

TEST_F(ImageryChoiceExportsTest, UrbanPhotographsCountOnlyWithAKnownCaptureDate) {
  LoadSkyplate();
  // Extents in degrees; the lookup asks about their centre.
  EXPECT_EQ(BestAerialImageType(-84, 42, -83, 43), 3);
  EXPECT_EQ(BestAerialImageType(-100.8, 40.2, -100.2, 40.8), 1);  // dated 1970: unknown
  EXPECT_EQ(BestAerialImageType(-101.8, 40.2, -101.2, 40.8), 1);  // no tile
  EXPECT_EQ(BestAerialImageType(-102.8, 40.2, -102.2, 40.8), 1);  // the service fails
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_NE(recorded[0].body.find("<msr:Lon>-83.500000</msr:Lon>\n         "
                                  "<msr:Lat>42.500000</msr:Lat>"),
            std::string::npos);
  EXPECT_NE(recorded[0].body.find("<msr:theme>4</msr:theme>"), std::string::npos);

  platform::SetEnvironmentValue("PLATFORM_CONNECT_TO",
                                std::string(kBuiltInHost) + ":80:nowhere.invalid:80");
  EXPECT_EQ(BestAerialImageType(-84, 42, -83, 43), 1);
}

}  // namespace
}  // namespace terraserver_test
