#include "skyplate/purchase/machine_identifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MachineIdentifierTest, TwelveUpperCaseDigitsThatNameThisMachine) {
  const auto first = skyplate::GetMachineIdentifier();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size(), 12u);
  EXPECT_EQ(first->find_first_not_of("0123456789ABCDEF"), std::string::npos) << *first;
  EXPECT_EQ(skyplate::GetMachineIdentifier(), first) << "sequential UUIDs share their node";
}

}  // namespace
