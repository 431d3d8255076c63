#include <gtest/gtest.h>

#include "skyplate/premium/premium_operations.h"

namespace {

TEST(PremiumDateLabelTest, DatesOfTheCenturiesAroundUsAreWrittenOut) {
  const struct {
    const char* image_date;
    const char* label;
  } cases[] = {
      {"2004-03-05", "05 March 2004"},         {"2004-03-05T10:41:00", "05 March 2004"},
      {"1900-01-31", "31 January 1900"},       {"2100-12-01", "01 December 2100"},
      {"1899-12-31", "Captured Date Unknown"}, {"2101-01-01", "Captured Date Unknown"},
      {"2004-00-05", "Captured Date Unknown"}, {"2004-13-05", "Captured Date Unknown"},
      {"2004-03-00", "Captured Date Unknown"}, {"2004-03-32", "Captured Date Unknown"},
      {"", "Captured Date Unknown"},           {"garbage", "Captured Date Unknown"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(skyplate::PremiumDateLabel(c.image_date), c.label) << c.image_date;
}

TEST(PremiumDateLabelTest, TheImageQueryPrintsSixDecimalsAndWidthBeforeHeight) {
  EXPECT_EQ(skyplate::ImageQuery(500000, 4000000.5, 0.15, 800, 600, 26916),
            "xc=500000.000000&yc=4000000.500000&mpp=0.150000&iw=800&ih=600&projid=26916");
}

}  // namespace
