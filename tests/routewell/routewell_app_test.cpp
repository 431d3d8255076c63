/*
 * Starts the library's application object the way a host loads it and checks what InitInstance
 * sets up: its names, the control manager it shares with the engine, and a DDE client instance
 * that ExitInstance gives back as 0. A second case points the platform prefix at an unusable
 * directory so DDE start-up fails, and expects exactly one error box on standard error while
 * initialisation still succeeds.
 */
#include "routewell/routewell_app.h"

#include <gtest/gtest.h>

#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "routewell/engine/engine_container.h"

namespace {

TEST(RoutewellAppTest, RegistersWithDdeAndUnregistersAtExit) {
  CRoutewellApp app;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(app.AppName(), "CartocrateMapInfo");
  EXPECT_EQ(app.RegistryKey(), "Quillmark");
  EXPECT_NE(app.dde_instance(), 0u);
  EXPECT_EQ(&app.OccManager(), &routewell::TheOccManager());
  app.ExitInstance();
  EXPECT_EQ(app.dde_instance(), 0u);
}

TEST(RoutewellAppTest, DdeFailureIsShownOnceAndTheLibraryStillLoads) {
  const std::string prefix = platform::PrefixDirectory();
  platform::SetEnvironmentValue("PLATFORM_PREFIX", "/proc/unusable-prefix");
  CRoutewellApp app;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Error\": Client DDE initialization failure [answered OK]\n");
  EXPECT_EQ(app.dde_instance(), 0u);
  EXPECT_EQ(app.RegistryKey(), "Quillmark");
  // Put back so that later tests in the same process see the real prefix.
  platform::SetEnvironmentValue("PLATFORM_PREFIX", prefix);
}

}  // namespace
