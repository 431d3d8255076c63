// The standard error report of an exception, with nobody at the screen and inspected on screen.
#include "platform/ui/error_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/base/environment.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_tree.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

// Built once on first use and shared by both tests; its name is the caption each report is
// expected to carry.
const platform::CWinApp& App() {
  static const platform::CWinApp app("CartocrateMapInfo");
  return app;
}

// An exception with an empty what(), so the second report is expected to fall back to a stock
// message instead of showing an empty box.
class Silent : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

TEST(ErrorReportTest, WithNobodyAtTheScreenTheReportIsAnsweredOkOnStandardError) {
  // Standard error is captured before either report, so both logged lines, each with caption,
  // message and answer, land in one string that is read once after both calls and printed whole
  // when a search fails.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::ReportError(App(), std::runtime_error("The map could not be opened.")),
            platform::kIdOk);
  EXPECT_EQ(platform::ReportError(App(), Silent()), platform::kIdOk);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("message box \"CartocrateMapInfo\": The map could not be opened. "
                        "[answered OK]"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("message box \"CartocrateMapInfo\": No error message is available. "
                        "[answered OK]"),
            std::string::npos)
      << report;
}

// The box as a person sees it: the caption, only an OK button, and the text set off to the
// right of an icon.
TEST(ErrorReportTest, TheBoxHasTheAppNameOneOkButtonAndAnIcon) {
  // The script's one rule names a caption that never appears, so the script itself never answers
  // and the box stays up until the watcher thread below posts OK.
  const std::string script = test_support::ScratchDirectory() + "answers.txt";
  test_support::WriteFile(script, "caption \"never matches\": close\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", script);
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "10000");
  struct Seen {
    std::string caption;
    int buttons = 0;
    int text_left = 0;
  };
  // Polls every 10 ms, at most 1000 times, for a visible window of the standard dialog class
  // "#32770", then reads what a person would see and answers OK.
  auto seen = std::async(std::launch::async, [] {
    PLATFORM_HWND box = 0;
    for (int i = 0; i < 1000 && (box == 0 || !IsWindowVisible(box)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      box = FindWindowEx(0, 0, "#32770", nullptr);
    }
    Seen result;
    char text[128] = {};
    GetWindowText(box, text, sizeof text);
    result.caption = text;
    for (PLATFORM_HWND child = FindWindowEx(box, 0, "Button", nullptr); child != 0;
         child = FindWindowEx(box, child, "Button", nullptr)) {
      ++result.buttons;
    }
    platform::gfx::Rect rect;
    GetWindowRect(FindWindowEx(box, 0, "Static", nullptr), &rect);
    // Window rectangles come in screen coordinates; mapping from the screen (handle 0) to the box
    // makes text_left an offset inside the box's client area.
    MapWindowPoints(0, box, &rect);
    result.text_left = rect.left;
    PostMessage(box, kWmCommand, platform::kIdOk, 0);
    return result;
  });
  EXPECT_EQ(platform::ReportError(App(), std::runtime_error("Engine error")), platform::kIdOk);
  // ReportError returns only after the watcher has posted OK, so the result is ready by the time
  // it is fetched here.
  const Seen box = seen.get();
  EXPECT_EQ(box.caption, "CartocrateMapInfo");
  EXPECT_EQ(box.buttons, 1);
  EXPECT_GT(box.text_left, 40) << "room for the exclamation icon";
}

}  // namespace
