#include "skyplate/purchase/machine_identifier.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(MachineIdentifierTest, TwelveUpperCaseDigitsThatNameThisMachine) {
  const auto first = skyplate::GetMachineIdentifier();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(std::regex_match(*first, std::regex("[0-9A-F]{12}"))) << *first;
  EXPECT_EQ(skyplate::GetMachineIdentifier(), first) << "sequential UUIDs share their node";
}

}  // namespace
