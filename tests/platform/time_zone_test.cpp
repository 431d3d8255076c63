/*
 * Sets TZ to each zone and expects TimeZoneBiasMinutes to give the minutes added to local standard
 * time to reach UTC, such as 300 for New York.
 */
#include "platform/base/time_zone.h"

#include <gtest/gtest.h>

#include "platform/base/environment.h"

namespace {

TEST(TimeZoneTest, BiasIsMinutesFromLocalStandardTimeToUtc) {
  const struct {
    const char* zone;
    int bias;
  } cases[] = {
      {"UTC", 0},
      {"America/New_York", 300},
      {"America/Los_Angeles", 480},
      {"Europe/Berlin", -60},
      {"Asia/Kolkata", -330},
      {"EST5EDT", 300},
      {"Australia/Adelaide", -570},
  };
  for (const auto& c : cases) {
    platform::SetEnvironmentValue("TZ", c.zone);
    EXPECT_EQ(platform::TimeZoneBiasMinutes(), c.bias) << c.zone;
  }
}

}  // namespace
