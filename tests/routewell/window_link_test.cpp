// The GIS's own windows through the loaded library: the size limit lifted by the hook and put
// back, the mouse position over a window, and the check for the product's menu.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "outside/host/gis_windows.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using platform::gfx::Rect;

// Handles what the calling thread has queued, as the GIS's message loop would.
void TakeMessages() {
  platform::ui::Msg message;
  while (platform::ui::PeekMessage(&message, 0, 0, 0, platform::ui::kPmRemove))
    platform::ui::DispatchMessage(&message);
}

// Takes messages until the condition holds, for at most 20 seconds; whether it holds.
template <typename Condition>
bool TakeMessagesUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition() && std::chrono::steady_clock::now() < deadline) {
    TakeMessages();
    std::this_thread::yield();
  }
  return condition();
}

intptr_t ProcedureOf(PLATFORM_HWND window) {
  return platform::ui::GetWindowLongPtr(window, platform::ui::kGwlpWndProc);
}

// The width a window takes when asked for 'width' by 'height' pixels.
int WidthAfterSizing(PLATFORM_HWND window, int width, int height) {
  platform::ui::MoveWindow(window, 0, 0, width, height, false);
  Rect outer;
  platform::ui::GetWindowRect(window, &outer);
  return outer.width();
}

class WindowLinkTest : public testing::Test {
 protected:
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  decltype(&MP_SetupWindowHook) setup_ =
      routewell_.Find<decltype(MP_SetupWindowHook)>("MP_SetupWindowHook");
  decltype(&MP_RemoveWindowHook) remove_ =
      routewell_.Find<decltype(MP_RemoveWindowHook)>("MP_RemoveWindowHook");
  decltype(&MP_GetMousePosition) mouse_ =
      routewell_.Find<decltype(MP_GetMousePosition)>("MP_GetMousePosition");
  decltype(&MP_CheckForCartocrateMenu) check_menu_ =
      routewell_.Find<decltype(MP_CheckForCartocrateMenu)>("MP_CheckForCartocrateMenu");
  host::GisWindows gis_;
};

TEST_F(WindowLinkTest, TheHookLiftsTheSizeLimitUntilItIsRemoved) {
  const PLATFORM_HWND frame = gis_.frame();
  const int largest = platform::ui::GetSystemMetrics(platform::ui::kSmCxMaxTrack);
  ASSERT_LT(largest, 3000);
  EXPECT_EQ(WidthAfterSizing(frame, 3000, 2000), largest);
  const intptr_t own_procedure = ProcedureOf(frame);

  EXPECT_EQ(setup_(0, frame), 1);
  // The window's thread subclasses it when it takes its next message.
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  TakeMessages();
  EXPECT_NE(ProcedureOf(frame), own_procedure);
  EXPECT_EQ(WidthAfterSizing(frame, 3000, 2000), 3000);
  platform::ui::MinMaxInfo info;
  info.min_track_size = {11, 12};
  info.max_position = {-4, -4};
  EXPECT_EQ(platform::ui::SendMessage(frame, platform::ui::kWmGetMinMaxInfo, 0,
                                      reinterpret_cast<intptr_t>(&info)),
            1);
  EXPECT_EQ(info.max_size, (platform::gfx::Point{32000, 32000}));
  EXPECT_EQ(info.max_track_size, (platform::gfx::Point{32000, 32000}));
  EXPECT_EQ(info.min_track_size, (platform::gfx::Point{11, 12}));
  EXPECT_EQ(info.max_position, (platform::gfx::Point{-4, -4}));
  // Other messages still reach the window's own procedure.
  platform::ui::SetWindowText(frame, "MapInfo Professional - [Map]");
  char title[64] = {};
  platform::ui::GetWindowText(frame, title, sizeof title);
  EXPECT_STREQ(title, "MapInfo Professional - [Map]");

  EXPECT_NE(remove_(frame), 0);
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  TakeMessages();
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  EXPECT_EQ(WidthAfterSizing(frame, 3000, 2000), largest);
  EXPECT_EQ(remove_(frame), 0);
}

TEST_F(WindowLinkTest, PendingActionsWaitForTheWindowsThread) {
  const PLATFORM_HWND frame = gis_.frame();
  const intptr_t own_procedure = ProcedureOf(frame);
  // Without a setup there is no hook to remove.
  EXPECT_EQ(remove_(frame), 0);
  // Removed before the window's thread took a message: nothing is ever subclassed.
  EXPECT_EQ(setup_(0, frame), 1);
  EXPECT_NE(remove_(frame), 0);
  TakeMessages();
  EXPECT_EQ(ProcedureOf(frame), own_procedure);

  // A second setup of the same window keeps one size procedure over the window's own; a setup
  // for another window gives the first its own procedure back.
  const PLATFORM_HWND map = gis_.AddMapWindow("Map", 200, 100);
  const intptr_t map_procedure = ProcedureOf(map);
  EXPECT_EQ(setup_(0, frame), 1);
  TakeMessages();
  const intptr_t size_procedure = ProcedureOf(frame);
  EXPECT_EQ(setup_(0, frame), 1);
  TakeMessages();
  EXPECT_EQ(ProcedureOf(frame), size_procedure);
  EXPECT_EQ(WidthAfterSizing(frame, 3000, 2000), 3000);
  EXPECT_EQ(setup_(7, map), 1);
  TakeMessages();
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  EXPECT_EQ(ProcedureOf(map), size_procedure);
  platform::ui::SetWindowText(map, "Map 2");
  char title[16] = {};
  platform::ui::GetWindowText(map, title, sizeof title);
  EXPECT_STREQ(title, "Map 2");
  EXPECT_NE(remove_(map), 0);
  EXPECT_EQ(ProcedureOf(map), map_procedure);
}

TEST_F(WindowLinkTest, AWindowOfAnotherThreadIsSubclassedOnItsOwnThread) {
  std::atomic<PLATFORM_HWND> frame{0};
  std::atomic<uint32_t> thread_id{0};
  std::thread gis_thread([&] {
    host::GisWindows windows;
    thread_id = platform::ui::GetCurrentThreadId();
    frame = windows.frame();
    platform::ui::Msg message;
    while (platform::ui::GetMessage(&message, 0, 0, 0) > 0)
      platform::ui::DispatchMessage(&message);
  });
  // Meanwhile this thread answers what the other sends it (its frame loses activation).
  ASSERT_TRUE(TakeMessagesUntil([&] { return frame != 0; }));
  const intptr_t own_procedure = ProcedureOf(frame);
  EXPECT_EQ(setup_(0, frame), 1);
  EXPECT_TRUE(TakeMessagesUntil([&] { return ProcedureOf(frame) != own_procedure; }));
  platform::ui::MinMaxInfo info;
  platform::ui::SendMessage(frame, platform::ui::kWmGetMinMaxInfo, 0,
                            reinterpret_cast<intptr_t>(&info));
  EXPECT_EQ(info.max_track_size, (platform::gfx::Point{32000, 32000}));
  EXPECT_NE(remove_(frame), 0);
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  platform::ui::PostThreadMessage(thread_id, platform::ui::kWmQuit, 0, 0);
  EXPECT_TRUE(TakeMessagesUntil([&] { return !platform::ui::IsWindow(frame); }));
  gis_thread.join();
}

TEST_F(WindowLinkTest, UnloadingTheLibraryGivesTheWindowItsOwnProcedureBack) {
  const PLATFORM_HWND frame = gis_.frame();
  const intptr_t own_procedure = ProcedureOf(frame);
  EXPECT_EQ(setup_(0, frame), 1);
  TakeMessages();
  ASSERT_NE(ProcedureOf(frame), own_procedure);
  EXPECT_TRUE(routewell_.Free());
  EXPECT_EQ(ProcedureOf(frame), own_procedure);
  // The window and its thread go on without the library.
  platform::ui::PostMessage(frame, platform::ui::kWmNull, 0, 0);
  TakeMessages();
  EXPECT_EQ(WidthAfterSizing(frame, 3000, 2000),
            platform::ui::GetSystemMetrics(platform::ui::kSmCxMaxTrack));
}

TEST_F(WindowLinkTest, AHookThatCannotBeInstalledIsReported) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(setup_(0, 0x7777), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"This is NT isn't it :)?\": Hook failed [answered OK]\n");
  EXPECT_EQ(remove_(0x7777), 0);
}

TEST_F(WindowLinkTest, TheMousePositionIsInClientCoordinatesWithinTheOuterSize) {
  const PLATFORM_HWND map = gis_.AddMapWindow("Map", 200, 150);
  platform::gfx::Point origin;
  platform::ui::ClientToScreen(map, &origin);
  Rect outer;
  platform::ui::GetWindowRect(map, &outer);
  const int width = outer.width();
  const int height = outer.height();
  const struct {
    int x, y;  // client coordinates of the cursor
    int expected_x, expected_y;
  } cases[] = {
      {10, 20, 10, 20},
      {0, 0, 0, 0},
      // The outer size counts: over the right and bottom frame is inside, up to its edge.
      {width, height, width, height},
      {width + 1, 5, -1, -1},
      {5, height + 1, -1, -1},
      {-1, 5, -1, -1},
      {5, -1, -1, -1},
  };
  for (const auto& c : cases) {
    platform::ui::SetCursorPos(origin.x + c.x, origin.y + c.y);
    int32_t x = 99;
    int32_t y = 99;
    mouse_(map, &x, &y);
    EXPECT_EQ(x, c.expected_x) << c.x << "," << c.y;
    EXPECT_EQ(y, c.expected_y) << c.x << "," << c.y;
  }
  int32_t x = 99;
  int32_t y = 99;
  mouse_(0x7777, &x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  mouse_(map, nullptr, nullptr);

  auto* reset = routewell_.Find<decltype(MP_ResetHoverCoords)>("MP_ResetHoverCoords");
  EXPECT_EQ(reset(), -9999);
}

TEST_F(WindowLinkTest, TheMenuCheckLooksAtTopLevelItemsWithCase) {
  const PLATFORM_HWND frame = gis_.frame();
  EXPECT_EQ(check_menu_(frame), 0);
  // Below a top-level item does not count.
  const platform::ui::MenuHandle file = platform::ui::GetSubMenu(gis_.menu(), 0);
  platform::ui::AppendMenu(file, platform::ui::kMfString, 900, "Cartocrate Tools");
  EXPECT_EQ(check_menu_(frame), 0);
  platform::ui::AppendMenu(gis_.menu(), platform::ui::kMfString, 901, "cartocrate");
  EXPECT_EQ(check_menu_(frame), 0);
  platform::ui::AppendMenu(gis_.menu(), platform::ui::kMfString, 902, "&Cartocrate");
  EXPECT_EQ(check_menu_(frame), 1);
  // Windows without a menu bar.
  EXPECT_EQ(check_menu_(gis_.AddMapWindow("Map", 100, 100)), 0);
  EXPECT_EQ(check_menu_(0x7777), 0);
}

}  // namespace
}  // namespace routewell_test
