// The host's GIS windows: a frame with a menu bar, its MDI client and map windows inside, which
// both libraries measure as they measure MapInfo's.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "outside/host/gis_windows.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_tree.h"
#include "routewell.h"
#include "skyplate.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

// The buffer is zeroed, so a window whose class name is not written reads as an empty name.
std::string ClassOf(PLATFORM_HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return name;
}

// The frame is built 1024 × 768 and must be visible once constructed.
TEST(GisWindowsTest, FrameHasAMenuBarAnMdiClientAndMapWindowsInside) {
  host::GisWindows windows(1024, 768);
  ASSERT_TRUE(windows.ok());
  EXPECT_TRUE(IsWindowVisible(windows.frame()));

  const MenuHandle menu = GetMenu(windows.frame());
  ASSERT_NE(menu, 0u);
  // Five top-level menus, with File first and Help last. The ampersand marks each one's access key
  // and is part of the menu text.
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  char item[32] = {};
  GetMenuString(menu, 0, item, sizeof item, kMfByPosition);
  EXPECT_STREQ(item, "&File");
  GetMenuString(menu, 4, item, sizeof item, kMfByPosition);
  EXPECT_STREQ(item, "&Help");

  // The MDI client is found by class among the frame's children and must be the same window the
  // host reports.
  const PLATFORM_HWND client = FindWindowEx(windows.frame(), 0, "MDIClient", nullptr);
  ASSERT_EQ(client, windows.mdi_client());
  EXPECT_EQ(GetParent(client), windows.frame());
  platform::gfx::Rect frame_client, mdi_client;
  GetClientRect(windows.frame(), &frame_client);
  GetWindowRect(client, &mdi_client);
  // The MDI client's outer width equals the frame's client width, so it spans the frame from side
  // to side.
  EXPECT_EQ(mdi_client.width(), frame_client.width()) << "the MDI client fills the frame";

  // The sizes given are client sizes: the 400 × 300 check below is on the client rectangle, not
  // the outer one.
  const PLATFORM_HWND first = windows.AddMapWindow("Map1", 400, 300);
  const PLATFORM_HWND second = windows.AddMapWindow("Map2", 200, 100);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(GetParent(first), client);
  EXPECT_EQ(ClassOf(first), host::GisWindows::kMapClass);
  platform::gfx::Rect map;
  GetClientRect(first, &map);
  EXPECT_EQ(std::pair(map.width(), map.height()), std::pair(400, 300));
  platform::gfx::Rect first_outer, second_outer;
  GetWindowRect(first, &first_outer);
  GetWindowRect(second, &second_outer);
  // Each new map window starts further right than the one before.
  EXPECT_GT(second_outer.left, first_outer.left) << "cascaded";
  EXPECT_EQ(windows.map_windows().size(), 2u);

  // A resized frame keeps its MDI client filling it.
  MoveWindow(windows.frame(), 0, 0, 800, 600, true);
  GetClientRect(windows.frame(), &frame_client);
  GetClientRect(client, &mdi_client);
  // Only a range is checked, since the frame's borders make the client narrower than 800.
  EXPECT_LE(mdi_client.width(), 800);
  EXPECT_GT(mdi_client.width(), 700);
}

// Both libraries are given only the frame. Each must find the MDI client inside it and report that
// client's size, height first.
TEST(GisWindowsTest, BothLibrariesReadTheMdiClientsSize) {
  const platform::Library skyplate = test_support::LoadProduct("libskyplate.so");
  const platform::Library routewell = test_support::LoadProduct("libroutewell.so");
  host::GisWindows windows(900, 700);
  ASSERT_TRUE(windows.ok());
  windows.AddMapWindow("Map1", 320, 240);
  platform::gfx::Rect client;
  GetClientRect(windows.mdi_client(), &client);

  int32_t height = 0, width = 0, button = 0, border = 0;
  skyplate.Find<decltype(AL_GetMapInfoClientWindowSize)>("AL_GetMapInfoClientWindowSize")(
      windows.frame(), &height, &width, &button, &border);
  // The size reported is the MDI client's client rectangle, not the frame's.
  EXPECT_EQ(std::pair(height, width), std::pair(client.height(), client.width()));
  EXPECT_GT(height, 0);
  // The frame is 700 high, and the caption and menu bar take part of that, so the client must be
  // less.
  EXPECT_LT(height, 700) << "below the caption and the menu bar";

  height = width = 0;
  // Routewell's call must give the same size as Skyplate's for the same windows.
  routewell.Find<decltype(MP_GetMapInfoClientWindowSize)>("MP_GetMapInfoClientWindowSize")(
      windows.frame(), &height, &width, &button, &border);
  EXPECT_EQ(std::pair(height, width), std::pair(client.height(), client.width()));
}

}  // namespace
