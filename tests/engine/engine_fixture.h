// Tests of the map engine: the engine installed into the test's prefix from the fixture worlds,
// and its control created by class identifier through the dispatch layer, as Routewell does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "outside/engine/installation.h"
#include "platform/com/control.h"
#include "platform/com/dispatch_driver.h"
#include "platform_types.h"

namespace engine_test {

// The fixture worlds and the engine library of this build.
std::string FixtureWorld(const char* data_set);  // "usa" or "eur"
engine::InstallOptions FixtureInstall(int32_t version = 17);

class EngineTest : public ::testing::Test {
 protected:
  // Installs (unless the test already did) and creates the control in a 400 by 300 host window.
  void StartEngine(int32_t version = 17);
  // A new map of a region through the control.
  platform::com::DispatchDriver NewMap(int16_t region = 1);
  // A location on a map at (latitude, longitude, altitude).
  static platform::com::DispatchRef LocationAt(const platform::com::DispatchDriver& map,
                                               double latitude, double longitude,
                                               double altitude = 0);
  // Sizes the control's window (the map's window size in pixels).
  void SizeControl(int width, int height);

  PLATFORM_HWND host_ = 0;
  platform::com::Control control_;
  platform::com::DispatchDriver engine_;
};

}  // namespace engine_test
