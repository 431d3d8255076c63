/*
 * Sets up the engine for each test that uses this fixture. FixtureInstall points an install at the
 * fixture worlds in the share directory and at the engine library of the build. StartEngine
 * installs only when the version's name has no class identifier yet, then registers a window class
 * that uses the default procedure, makes a 400 by 300 popup host, and creates the control inside
 * it by class identifier. It keeps the window and object in control_ and wraps the object in
 * engine_. NewMap, LocationAt and SizeControl all use engine_ or control_, so StartEngine must run
 * before them.
 */
#include "tests/engine/engine_fixture.h"

#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"

namespace engine_test {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

std::string FixtureWorld(const char* data_set) {
  return std::string(ENGINE_SHARE_DIR) + "/fixture_" + data_set + ".mad";
}

engine::InstallOptions FixtureInstall(int32_t version) {
  engine::InstallOptions options;
  options.version = version;
  options.engine_library = ENGINE_LIBRARY;
  options.usa_world = FixtureWorld("usa");
  options.eur_world = FixtureWorld("eur");
  return options;
}

void EngineTest::StartEngine(int32_t version) {
  std::string error;
  // Skipping the install when the name is already registered keeps any options that the test
  // installed with itself, such as a hidden toolbar.
  if (platform::com::ClassIdOfProgId("MapPoint.Control." + std::to_string(version)).empty()) {
    ASSERT_TRUE(engine::Install(FixtureInstall(version), &error)) << error;
  }
  platform::ui::WindowClass window_class;
  window_class.procedure = platform::ui::DefWindowProc;
  window_class.class_name = "EngineTestHost";
  platform::ui::RegisterClass(window_class);
  host_ = platform::ui::CreateWindowEx(0, "EngineTestHost", "", platform::ui::kWsPopup, 0, 0, 400,
                                       300, 0, 0, nullptr);
  // If creation fails, the ASSERT leaves StartEngine early, and engine_ stays an empty driver.
  ASSERT_EQ(platform::com::CreateControl(engine::kClassId, host_, 0, 0, 400, 300,
                                         platform::ui::kWsVisible, 0, &control_, &error),
            platform::com::kOk)
      << error;
  engine_ = DispatchDriver(control_.object);
}

DispatchDriver EngineTest::NewMap(int16_t region) {
  // Member 11 makes a new map and takes the region as a two-byte integer: 1 for the USA world and
  // 2 for the European one.
  return DispatchDriver(engine_.CallObject(11, {Variant::I2(region)}));
}

DispatchRef EngineTest::LocationAt(const DispatchDriver& map, double latitude, double longitude,
                                   double altitude) {
  // Call 0x6020222 on the map takes latitude, longitude and altitude as doubles, and it raises an
  // error for a latitude out of range such as 91.
  return map.CallObject(0x6020222,
                        {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(altitude)});
}

void EngineTest::SizeControl(int width, int height) {
  // The window is moved to the origin with the new size and is not repainted; the map's width
  // member then reads the new width.
  platform::ui::MoveWindow(control_.window, 0, 0, width, height, false);
}

}  // namespace engine_test
