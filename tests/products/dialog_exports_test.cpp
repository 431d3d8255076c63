// The small windows of both libraries as a host script uses them, with nobody at the screen:
// scripts answer the modal ones, the test clock runs the timers of the modeless ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/environment.h"
#include "platform/ui/controls/animation_control.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "routewell.h"
#include "skyplate.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

// The buffer is zeroed, so the result is empty when nothing gets written into it.
std::string TextOf(PLATFORM_HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// Dispatches every queued message and returns once the queue is empty, without waiting. The tests
// call it after moving the test clock so that timers that fell due are delivered.
void Pump() {
  Msg msg;
  while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
    DispatchMessage(&msg);
}

// Looks at a modal box from another thread while it waits for a rule that never comes, then
// presses its button. Returns what it saw: the button's text and whether the check box shows.
std::future<std::pair<std::string, bool>> InspectBoxThenPressOk(int check_id) {
  // The rule's caption never matches, so the script never answers the box. That leaves the box
  // open for the helper thread to read and press.
  test_support::UseUiScript("caption \"never matches\": close\n");
  // Lets the box wait up to ten seconds for the script, which is long enough for the helper thread
  // to find it.
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "10000");
  // This runs on its own thread because the box's call blocks the test thread until the box
  // closes.
  return std::async(std::launch::async, [check_id] {
    PLATFORM_HWND box = 0;
    // Wait until the box is up: made, filled in and shown.
    for (int i = 0; i < 1000 && (box == 0 || !IsWindowVisible(box)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      box = FindWindowEx(0, 0, "#32770", nullptr);
    }
    // Control 1 is the box's main button. Both values are read before the press, while the box is
    // still up.
    const std::pair<std::string, bool> seen{TextOf(GetDlgItem(box, 1)),
                                            IsWindowVisible(GetDlgItem(box, check_id))};
    // The command is posted rather than sent, so this thread does not wait on the box's thread. It
    // presses control 1, which closes the box.
    PostMessage(box, kWmCommand, 1, 0);
    return seen;
  });
}

// Each test gets both product libraries loaded through the test support helper.
class DialogExportsTest : public testing::Test {
 protected:
  platform::Library skyplate_ = test_support::LoadProduct("libskyplate.so");
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
};

// The last argument picks the box's form: -1 shows OK and no check box, 0 shows Continue without
// it, 1 shows Continue with it. Each press here leaves the box unticked, so each call returns 0.
TEST_F(DialogExportsTest, CheckedBoxModesAndAnswers) {
  auto* box = skyplate_.Find<decltype(AL_ShowCheckedMessageBox)>("AL_ShowCheckedMessageBox");
  auto seen = InspectBoxThenPressOk(1002);
  EXPECT_EQ(box(0, "Imagery may be old.", "Aerolith", -1), 0);
  EXPECT_EQ(seen.get(), (std::pair<std::string, bool>{"OK", false}));

  seen = InspectBoxThenPressOk(1002);
  EXPECT_EQ(box(0, "Imagery may be old.", "Aerolith", 0), 0);
  EXPECT_EQ(seen.get(), (std::pair<std::string, bool>{"Continue", false}));

  seen = InspectBoxThenPressOk(1002);
  EXPECT_EQ(box(0, "Imagery may be old.", "Aerolith", 1), 0);
  EXPECT_EQ(seen.get(), (std::pair<std::string, bool>{"Continue", true}));
}

TEST_F(DialogExportsTest, TickedAndContinuedGivesOneEscapeGivesZero) {
  auto* skyplate = skyplate_.Find<decltype(AL_ShowCheckedMessageBox)>("AL_ShowCheckedMessageBox");
  auto* routewell = routewell_.Find<decltype(MP_ShowCheckedMessageBox)>("MP_ShowCheckedMessageBox");
  // One script line answers each box, in order. Dialog template 1002 is Skyplate's box and 2020 is
  // Routewell's, each with its own check box id.
  test_support::UseUiScript(
      "template 1002: check 1002; click 1\n"
      "template 1002: check 1002; key escape\n"
      "template 2020: check 2011; click \"Continue\"\n"
      "template 2020: check 2011; close\n");
  // Ticked and the main button gives 1. Ticked but left by Escape gives 0, so the tick alone is
  // not enough.
  EXPECT_EQ(skyplate(0, "Message", "Caption", 1), 1);
  EXPECT_EQ(skyplate(0, "Message", "Caption", 1), 0);
  EXPECT_EQ(routewell(0, "Message", "Caption"), 1);
  EXPECT_EQ(routewell(0, "Message", "Caption"), 0);
}

// With no script, no one answers. Each box writes a "nobody at the screen" line to stderr, naming
// its caption, and returns its default. The About box's caption is "About " followed by the name
// it was given.
TEST_F(DialogExportsTest, WithNobodyAtTheScreenEveryBoxReturnsItsDefault) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(skyplate_.Find<decltype(AL_ShowCheckedMessageBox)>("AL_ShowCheckedMessageBox")(
                0, "Message", "Caption", 1),
            0);
  routewell_.Find<decltype(MP_AboutBox)>("MP_AboutBox")("Cartocrate", 0);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("dialog \"Caption\": nobody at the screen"), std::string::npos) << report;
  EXPECT_NE(report.find("dialog \"About Cartocrate\": nobody at the screen"), std::string::npos)
      << report;
}

TEST_F(DialogExportsTest, DefaultMapViewWritesTheCheckedChoiceOnlyOnOk) {
  auto* show = skyplate_.Find<decltype(AL_ShowDefaultMapViewDlg)>("AL_ShowDefaultMapViewDlg");
  // OK reads the first checked button of the group, so a value written back shows which button
  // was checked and that choosing one cleared the others.
  test_support::UseUiScript(
      "template 1038: click 1\n"
      "template 1038: click \"World\"; click 1\n"
      "template 1038: click \"Urban Area High Resolution Color Orthos\"; click 1\n"
      "template 1038: click 1\n"
      "template 1038: click 1\n"
      "template 1038: click \"World\"; click \"Cancel\"\n"
      "template 1038: click \"North America\"; key escape\n"
      "template 1038: click \"World\"; close\n");
  // opened is the value the dialog starts from, and written is the value found in it afterwards.
  const struct {
    const char* what;
    int16_t opened;
    int16_t written;
  } cases[] = {
      {"3 shows the urban button checked", 3, 3},
      {"World and OK", 3, 7},
      {"a premium region, then urban imagery", 6, 3},
      {"0 checks nothing", 0, -1006},
      {"8 checks nothing", 8, -1006},
      {"Cancel", 3, 3},
      {"Escape", 5, 5},
      {"the close box", 0, 0},
  };
  for (const auto& c : cases) {
    int16_t choice = c.opened;
    show(0, &choice);
    EXPECT_EQ(choice, c.written) << c.what;
  }
  // A null pointer is allowed: the dialog still opens and nothing is written.
  show(0, nullptr);  // nothing to show; no crash
}

TEST_F(DialogExportsTest, SplashClosesItselfAfterThreeSecondsOfTheClock) {
  // The manual clock starts at 1000 ms, and only AdvanceClock moves it.
  platform::UseManualClock(1000);
  auto* show = skyplate_.Find<decltype(AL_ShowSplashScreen)>("AL_ShowSplashScreen");
  auto* remove = skyplate_.Find<decltype(AL_RemoveSplashScreen)>("AL_RemoveSplashScreen");
  show(0);
  const PLATFORM_HWND first = FindWindowEx(0, 0, "#32770", nullptr);
  ASSERT_NE(first, 0u);
  platform::gfx::Rect rect;
  GetWindowRect(first, &rect);
  // The splash is 269 × 260 plus a one-pixel border on each side.
  EXPECT_EQ(rect.width(), 269 + 2);
  EXPECT_EQ(rect.height(), 260 + 2);
  // 1500 ms in, the first splash is still up.
  platform::AdvanceClock(1500);
  Pump();
  show(0);  // a second splash becomes current; the first still closes itself
  // The new window may be listed before or after the first one, so the search first looks after
  // the first and then falls back to the start of the list.
  const PLATFORM_HWND second = FindWindowEx(0, first, "#32770", nullptr) != 0
                                   ? FindWindowEx(0, first, "#32770", nullptr)
                                   : FindWindowEx(0, 0, "#32770", nullptr);
  // At 3100 ms the first splash has passed its 3000 ms and closed. The second has only had 1600
  // ms.
  platform::AdvanceClock(1600);
  Pump();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
  // Now the second has had 3100 ms and has closed itself as well.
  platform::AdvanceClock(1500);
  Pump();
  EXPECT_FALSE(IsWindow(second));
  // remove() returns 0 when no splash is open and nonzero when it closed one.
  EXPECT_EQ(remove(), 0) << "nothing left to close";
  show(0);
  EXPECT_NE(remove(), 0);
  EXPECT_EQ(FindWindowEx(0, 0, "#32770", nullptr), 0u);
}

TEST_F(DialogExportsTest, ProgressWindowTextsAndOneAtATime) {
  auto* show = skyplate_.Find<decltype(AL_ShowProgressWithTitleDlg)>("AL_ShowProgressWithTitleDlg");
  auto* hide = skyplate_.Find<decltype(AL_HideProgressDlg)>("AL_HideProgressDlg");
  // The second argument picks the message: 1 and 4 give different servers' texts in control 1005.
  show(0, 1);
  PLATFORM_HWND window = FindWindowEx(0, 0, "#32770", nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(window, 1005)), "Requesting map image from MSRMaps...");
  // Showing again replaces the open window instead of adding a second one.
  show(0, 4);
  EXPECT_FALSE(IsWindow(window));
  window = FindWindowEx(0, 0, "#32770", nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(window, 1005)), "Requesting map from GlobeXplorer Image Server...");
  // The dialog's CAnimateCtrl opened clip 108 and plays it without end.
  EXPECT_EQ(CurrentAnimationFrame(GetDlgItem(window, 1001)), 0);
  EXPECT_NE(SendMessage(GetDlgItem(window, 1001), kAcmIsPlaying, 0, 0), 0);
  EXPECT_EQ(FindWindowEx(0, window, "#32770", nullptr), 0u) << "exactly one progress window";
  hide();
  // The second hide finds nothing and must do nothing.
  hide();
  EXPECT_EQ(FindWindowEx(0, 0, "#32770", nullptr), 0u);
}

// Each window that centres itself stands over the GIS window that owns it, placed away from the
// screen's middle (which is at 960, 540).
TEST_F(DialogExportsTest, SelfCentringWindowsStandOverTheirOwner) {
  // The owner spans 100..900 by 80..680, so its centre is (500, 380). A window centred on the
  // screen instead would land near (960, 540) and fail.
  RegisterClass({0, DefWindowProc, 0, "GisFrame"});
  const PLATFORM_HWND gis = CreateWindowEx(0, "GisFrame", "MapInfo Professional",
                                           kWsPopup | kWsVisible, 100, 80, 800, 600, 0, 0, nullptr);
// Looks up an export by the name of its declaration, so the type comes from the product header.
#define EXPORT(library, name) library.Find<decltype(name)>(#name)
  const struct {
    const char* window;
    std::function<void()> show;
    std::function<void()> hide;
  } cases[] = {
      {"Skyplate's splash",
       [&] {
         EXPORT(skyplate_, AL_ShowSplashScreen)
         (gis);
       },
       [&] {
         EXPORT(skyplate_, AL_RemoveSplashScreen)
         ();
       }},
      {"Routewell's splash",
       [&] {
         EXPORT(routewell_, MP_ShowSplashScreen)
         (gis);
       },
       [&] {
         EXPORT(routewell_, MP_RemoveSplashScreen)
         ();
       }},
      {"Skyplate's progress window",
       [&] {
         EXPORT(skyplate_, AL_ShowProgressDlg)
         (gis);
       },
       [&] {
         EXPORT(skyplate_, AL_HideProgressDlg)
         ();
       }},
      {"the route progress window",
       [&] {
         EXPORT(routewell_, MP_ShowRouteProgressDlg)
         (gis, 1, 1);
       },
       [&] {
         EXPORT(routewell_, MP_HideRouteProgressDlg)
         ();
       }},
  };
#undef EXPORT
  // Each window must be owned by the GIS frame, centred on it within one pixel, and gone after its
  // hide.
  for (const auto& c : cases) {
    c.show();
    const PLATFORM_HWND window = FindWindowEx(0, 0, "#32770", nullptr);
    ASSERT_NE(window, 0u) << c.window;
    EXPECT_EQ(GetWindow(window, kGwOwner), gis) << c.window;
    platform::gfx::Rect rect;
    GetWindowRect(window, &rect);
    // Prints the measured geometry so the log shows how far off a failing window sits.
    std::printf("%s: %d x %d at (%d, %d), centre (%d, %d); owner's centre (500, 380)\n", c.window,
                rect.width(), rect.height(), rect.left, rect.top, (rect.left + rect.right) / 2,
                (rect.top + rect.bottom) / 2);
    EXPECT_NEAR((rect.left + rect.right) / 2, 500, 1) << c.window;
    EXPECT_NEAR((rect.top + rect.bottom) / 2, 380, 1) << c.window;
    c.hide();
    EXPECT_EQ(FindWindowEx(0, 0, "#32770", nullptr), 0u) << c.window;
  }
  DestroyWindow(gis);
}

// Both calls write height before width.
TEST_F(DialogExportsTest, WindowSizesComeHeightFirst) {
  auto* size = skyplate_.Find<decltype(AL_GetWindowSize)>("AL_GetWindowSize");
  auto* client =
      skyplate_.Find<decltype(AL_GetMapInfoClientWindowSize)>("AL_GetMapInfoClientWindowSize");
  const PLATFORM_HWND frame =
      CreateWindowEx(0, "MDIClient", "MapInfo", kWsPopup, 0, 0, 800, 600, 0, 0, nullptr);
  int32_t height = 0, width = 0, button = 0, border = 0;
  // The client call returns the same value it writes to border.
  EXPECT_EQ(client(frame, &height, &width, &button, &border), border);
  // Without an MDIClient child, the frame reports -1 for both dimensions.
  EXPECT_EQ(std::pair(height, width), std::pair(-1, -1)) << "no MDIClient child yet";
  EXPECT_GT(button, 0);
  // A 640 × 480 child gives the frame a client size of 480, 640, in height-then-width order.
  CreateWindowEx(0, "MDIClient", "", kWsChild | kWsVisible, 0, 0, 640, 480, frame, 1, nullptr);
  client(frame, &height, &width, &button, &border);
  EXPECT_EQ(std::pair(height, width), std::pair(480, 640));
  size(frame, &height, &width);
  EXPECT_EQ(std::pair(height, width), std::pair(600, 800));
  // For a handle not created here, both sizes come back as 0.
  size(0x7777, &height, &width);
  EXPECT_EQ(std::pair(height, width), std::pair(0, 0));
}

}  // namespace
