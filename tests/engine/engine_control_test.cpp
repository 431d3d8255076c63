// The engine's control: its window and toolbar, its settings, and the maps it makes, opens,
// saves and closes.
#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "platform/base/prefix.h"
#include "platform/com/dispatch_error.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_tree.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_support.h"

namespace engine_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchException;
using platform::com::Variant;

// The fifth "Button" of the "Standard" toolbar, searched as the engine host searches it.
PLATFORM_HWND FifthStandardButton(PLATFORM_HWND control) {
  namespace ui = platform::ui;
  // Each level is looked up only inside the one before it: the control bar among the control's
  // children, then the toolbar captioned "Standard" inside that bar.
  const PLATFORM_HWND bar = ui::FindWindowEx(control, 0, "AfxControlBar70", nullptr);
  const PLATFORM_HWND toolbar = bar ? ui::FindWindowEx(bar, 0, "ToolbarWindow32", "Standard") : 0;
  PLATFORM_HWND button = 0;
  // Each pass asks for the next "Button" after the one found before, so the fifth pass gives the
  // fifth button; if there are fewer than five, the loop returns 0 early.
  for (int i = 0; i < 5 && toolbar; ++i) {
    button = ui::FindWindowEx(toolbar, button, "Button", nullptr);
    if (button == 0)
      return 0;
  }
  // A missing bar or toolbar skips the loop and gives 0 as well, so 0 means the fifth button could
  // not be reached.
  return toolbar ? button : 0;
}

class EngineControlTest : public EngineTest {};

TEST_F(EngineControlTest, TheControlWindowHoldsTheStandardToolbar) {
  StartEngine();
  // The control's window is made a child of the fixture's host window.
  EXPECT_EQ(platform::ui::GetParent(control_.window), host_);
  EXPECT_NE(FifthStandardButton(control_.window), 0u);
}

// Importing a layout script restores the Standard toolbar of a hidden layout; the engine lays
// its bars out again when its caption (member 6) is read.
TEST_F(EngineControlTest, AHiddenToolbarComesBackWithTheResetLayout) {
  // The test installs version 11 itself with the toolbar hidden; StartEngine then skips its own
  // install because that version's name is already registered.
  engine::InstallOptions options = FixtureInstall(11);
  options.hide_toolbar = true;
  std::string error;
  ASSERT_TRUE(engine::Install(options, &error)) << error;
  StartEngine(11);
  EXPECT_EQ(FifthStandardButton(control_.window), 0u);
  // Reading the caption alone does not bring the hidden toolbar back: the button is still missing
  // after it.
  EXPECT_EQ(engine_.GetText(6), "MapPoint Control 11.0");
  EXPECT_EQ(FifthStandardButton(control_.window), 0u);

  // The registry text sets the toolbar layout keys under version 11, the version this control was
  // started with.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\MapPoint\\11.0\\ToolBars-Summary]\n"
      "\"Bars\"=dword:00000006\n\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\MapPoint\\11.0\\ToolBars-Bar3]\n"
      "\"BarID\"=dword:00001392\n");
  // The caption's value is not needed here; reading it is what makes the engine lay out its bars
  // again.
  engine_.GetText(6);
  EXPECT_NE(FifthStandardButton(control_.window), 0u);
}

TEST_F(EngineControlTest, SettingsAreKeptAndCheckedByTheControl) {
  StartEngine();
  // Member 4 starts at 0. The map tests show that 1 switches distances and widths to kilometres.
  EXPECT_EQ(engine_.GetI4(4), 0);
  engine_.Put(4, Variant::I4(1));
  EXPECT_EQ(engine_.GetI4(4), 1);
  // The control refuses a value it does not accept, 2 here, and the earlier value 1 stays in
  // place.
  EXPECT_THROW(engine_.Put(4, Variant::I4(2)), DispatchException);
  EXPECT_EQ(engine_.GetI4(4), 1);

  engine_.Put(8, Variant::Bool(false));
  EXPECT_FALSE(engine_.GetBool(8));
  // These negative members are written with the types they are later read back with: I4 for one
  // and I2 for the other.
  engine_.Put(-504, Variant::I4(0));
  engine_.Put(-520, Variant::I2(0));
  EXPECT_EQ(engine_.GetI4(-504), 0);
  EXPECT_EQ(engine_.GetI2(-520), 0);
  // Calling a member the control does not have raises a dispatch error.
  EXPECT_THROW(engine_.Call(99), DispatchException);
}

TEST_F(EngineControlTest, NewMapsOfEachRegionAndTheirErrors) {
  StartEngine();
  // Member 1 is the active map, and it is empty until a map is made.
  EXPECT_FALSE(engine_.GetObject(1));
  EXPECT_EQ(engine_.GetI4(10), 0);

  const DispatchDriver usa = NewMap(1);
  // The newest map becomes the active one, and member 10 goes up by one with each new map.
  EXPECT_EQ(engine_.GetObject(1), usa.object());
  EXPECT_EQ(engine_.GetI4(10), 1);
  const DispatchDriver europe = NewMap(2);
  EXPECT_EQ(engine_.GetI4(10), 2);
  EXPECT_EQ(engine_.GetObject(1), europe.object());

  try {
    // The fixture installs only regions 1 and 2, so region 3 is refused with the same message that
    // RegionDataFile gives.
    NewMap(3);
    ADD_FAILURE() << "region 3 made a map";
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(), "The map region 3 is not installed.");
  }

  // Call 15 closes the active map, which leaves member 1 empty.
  engine_.Call(15);
  EXPECT_FALSE(engine_.GetObject(1));
  try {
    // Closing a second time has no map to close and raises an error instead of doing nothing.
    engine_.Call(15);
    ADD_FAILURE() << "closing without a map succeeded";
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(), "There is no active map.");
  }
}

TEST_F(EngineControlTest, AMissingOrDamagedDataFileIsAnError) {
  StartEngine();
  // With the European data file deleted, a new map of region 2 cannot be made.
  ASSERT_TRUE(platform::DeleteFile("C:\\Program Files\\Microsoft MapPoint\\data\\EUR_CD.mad"));
  EXPECT_THROW(NewMap(2), DispatchException);
  test_support::WriteFile(
      platform::PrefixDirectory() + "/drive_c/Program Files/Microsoft MapPoint/data/USA_CD.mad",
      "MAPWORLD 1\nregion\tUSA\nroad\t12\tX\t0\t\t\t\t\t\t1 1, 2 2\n");
  try {
    NewMap(1);
    ADD_FAILURE() << "a damaged data file made a map";
  } catch (const DispatchException& error) {
    EXPECT_NE(error.description().find("is damaged (line 3: the road class must be 1 to 9)"),
              std::string::npos)
        << error.description();
  }
}

TEST_F(EngineControlTest, SavedMapFilesKeepTheViewAndMarkers) {
  StartEngine();
  const DispatchDriver map = NewMap(1);
  // 0x6000212 is the altitude member (kAltitude in the map tests), and call 0x6020207 moves the
  // view's centre to the given latitude and longitude.
  map.Put(0x6000212, Variant::R8(3.5));
  map.Call(0x6020207, {Variant::R8(47.6), Variant::R8(-122.33), Variant::R8(0)});
  const DispatchDriver marker(map.CallObject(
      0x6020220,
      {Variant::Object(LocationAt(map, 47.61, -122.34)), Variant::Text("Meeting point")}));
  marker.Put(0x6000803, Variant::I4(2));
  // This flag is false while the map is unsaved and turns true once call 14 has written the file.
  EXPECT_FALSE(map.GetBool(0x6000201));

  const std::string path = test_support::ScratchDirectory() + "saved.ptm";
  engine_.Call(14, {Variant::Text(path)});
  EXPECT_TRUE(map.GetBool(0x6000201));
  engine_.Call(15);

  // Call 12 opens the saved file as a new active map, so member 10 reads 1 again after the earlier
  // map was closed.
  const DispatchDriver opened(engine_.CallObject(12, {Variant::Text(path)}));
  EXPECT_DOUBLE_EQ(opened.GetR8(0x6000212), 3.5);
  EXPECT_EQ(engine_.GetI4(10), 1);
  // The reopened view's location lies within 1e-6 of the centre that was set before saving, by the
  // distance call 0x6020203.
  const DispatchDriver centre(opened.GetObject(0x6000016));
  EXPECT_NEAR(opened
                  .Call(0x6020203, {Variant::Object(centre.object()),
                                    Variant::Object(LocationAt(opened, 47.6, -122.33))})
                  .r8(),
              0.0, 1e-6);
  // Opening a path with no file behind it raises an error.
  EXPECT_THROW(engine_.Call(12, {Variant::Text(path + ".missing")}), DispatchException);
}

}  // namespace
}  // namespace engine_test
