// The host helpers as a host calls them through the loaded libraries.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/environment.h"
#include "routewell.h"
#include "skyplate.h"
#include "tests/support/test_support.h"

namespace {

// gtest builds a new fixture for each test, so both libraries are loaded again for every test.
class HostHelpersTest : public testing::Test {
 protected:
  platform::Library skyplate_ = test_support::LoadProduct("libskyplate.so");
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
};

TEST_F(HostHelpersTest, EnvironmentValueLivesInOneBufferPerLibrary) {
  // Find looks up an exported symbol by name and returns it as a pointer of the declared
  // function's type.
  auto* skyplate_environment = skyplate_.Find<decltype(AL_GetEnvironment)>("AL_GetEnvironment");
  auto* routewell_environment = routewell_.Find<decltype(MP_GetEnvironment)>("MP_GetEnvironment");
  platform::SetEnvironmentValue("FIRST_VALUE", "one");
  platform::SetEnvironmentValue("SECOND_VALUE", "two");

  const char* first = skyplate_environment("FIRST_VALUE");
  EXPECT_STREQ(first, "one");
  const char* second = skyplate_environment("SECOND_VALUE");
  // Both calls return the same pointer: one buffer is reused, so the earlier result now reads
  // "two". A caller must copy a value before the next call.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "two");
  // routewell keeps its own buffer, so its call leaves skyplate's text alone and returns a
  // different pointer.
  EXPECT_STREQ(routewell_environment("FIRST_VALUE"), "one");
  EXPECT_NE(routewell_environment("FIRST_VALUE"), first);

  // An unset name, a null name and an empty name each return an empty string, not a null pointer.
  EXPECT_STREQ(skyplate_environment("NOT_SET_ANYWHERE"), "");
  EXPECT_STREQ(skyplate_environment(nullptr), "");
  EXPECT_STREQ(skyplate_environment(""), "");
}

TEST_F(HostHelpersTest, AnOversizedValueIsCutToTheBuffer) {
  auto* environment = skyplate_.Find<decltype(AL_GetEnvironment)>("AL_GetEnvironment");
  // Within what Windows lets a variable hold (32767 characters).
  platform::SetEnvironmentValue("HUGE_VALUE", std::string(30000, 'x'));
  // A 4095-character value comes back whole while a longer one is cut to 4095, so the buffer holds
  // 4095 characters plus the terminator.
  EXPECT_EQ(std::strlen(environment("HUGE_VALUE")), 4095u);
  platform::SetEnvironmentValue("EXACT_VALUE", std::string(4095, 'y'));
  EXPECT_EQ(std::string(environment("EXACT_VALUE")), std::string(4095, 'y'));
}

TEST_F(HostHelpersTest, CopyFileReplacesTheTargetAndReportsFailureAsZero) {
  const std::string dir = test_support::ScratchDirectory();
  test_support::WriteFile(dir + "source.jpg", "image bytes");
  test_support::WriteFile(dir + "target.jpg", "older and longer content");
  for (const char* name : {"AL_CopyFile", "MP_CopyFile"}) {
    // The first letter of the name picks the library that exports it.
    const platform::Library& library = name[0] == 'A' ? skyplate_ : routewell_;
    auto* copy = library.Find<decltype(AL_CopyFile)>(name);
    EXPECT_NE(copy((dir + "source.jpg").c_str(), (dir + "target.jpg").c_str()), 0) << name;
    // The copy replaces the whole target, so none of the longer old content stays past the new
    // end.
    EXPECT_EQ(test_support::ReadFile(dir + "target.jpg"), "image bytes");
    // A missing source, a null source and a null target all report 0.
    EXPECT_EQ(copy((dir + "missing.jpg").c_str(), (dir + "x.jpg").c_str()), 0) << name;
    EXPECT_EQ(copy(nullptr, (dir + "x.jpg").c_str()), 0) << name;
    EXPECT_EQ(copy((dir + "source.jpg").c_str(), nullptr), 0) << name;
  }
}

TEST_F(HostHelpersTest, DistancesComeFromEachLibrarysOwnFactor) {
  auto* skyplate = skyplate_.Find<decltype(AL_SphericalDistance)>("AL_SphericalDistance");
  auto* routewell = routewell_.Find<decltype(MP_SphericalDistance)>("MP_SphericalDistance");
  // The arguments are two latitudes, then two longitudes. 40 to 41 at -75 is one degree of
  // latitude, and 0 to 90 on the equator is a quarter of it (10013695.5 ≈ 90 × 111263.3). In both
  // cases the two libraries differ by the same ratio, about 1.000506.
  EXPECT_NEAR(skyplate(40, 41, -75, -75), 111263.3, 0.05);
  EXPECT_NEAR(routewell(40, 41, -75, -75), 111319.6, 0.05);
  EXPECT_NEAR(skyplate(0, 0, 0, 90), 10013695.5, 0.05);
  EXPECT_NEAR(routewell(0, 0, 0, 90), 10018766.1, 0.05);
  // A latitude just above 90 gives exactly zero rather than a distance.
  EXPECT_EQ(skyplate(90.000001, 0, 0, 0), 0.0);
}

}  // namespace
