// Measuring, scaling and exporting the engine's view.
#include "routewell/engine/map_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/messages.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

// The size of an image file, "W x H", or why it does not load.
std::string ImageSize(const std::string& path) {
  // LoadImageFile yields either a bitmap or an error text, so a file that fails to load makes the
  // comparison fail with the reason instead of a size.
  const auto loaded = platform::gfx::LoadImageFile(path);
  if (!loaded.bitmap)
    return loaded.error;
  // The size comes back as text such as "640 x 480", so the tests compare it as a plain string.
  return std::to_string(loaded.bitmap->width()) + " x " + std::to_string(loaded.bitmap->height());
}

using MapWidthTest = RunningEngineTest;

// The unit is set to 1 first so the test can show that GetMapWidth reports miles without leaving
// the control's distance unit changed.
TEST_F(MapWidthTest, TheWidthIsInMilesAndTheDistanceUnitIsLeftAsItWas) {
  TheEngineState().map_control->SetDistanceUnit(1);
  // The altitude is read in kilometres and divided by 1.609344 to give miles, the unit GetMapWidth
  // reports.
  const double altitude_km = TheEngineState().active_map.GetR8(routewell::members::kMapAltitude);
  // A pixel covers a thousandth of the altitude; the window is 640 pixels wide.
  EXPECT_NEAR(routewell::GetMapWidth(), altitude_km / 1.609344 * 640 / 1000, 1e-6);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1);
}

// Targets below 1, including negative ones, come back as 1; targets above 24000 come back as
// 24000; those in between are kept as given.
TEST_F(MapWidthTest, TheTargetWidthIsHeldWithinOneAnd24000Miles) {
  const struct {
    double target;
    double width;
  } cases[] = {{0.2, 1}, {-5, 1}, {1, 1}, {37.5, 37.5}, {24000, 24000}, {1e9, 24000}};
  for (const auto& c : cases) {
    routewell::SetMapWidth(c.target);
    // The tolerance is relative to the expected width, and the target is streamed so a failure
    // shows which case broke.
    EXPECT_NEAR(routewell::GetMapWidth(), c.width, c.width * 1e-9) << c.target;
  }
}

using EnginePumpTest = RunningEngineTest;

// The probe goes to the control, the host window and the GIS window. After one pump the first two
// queues are empty but the GIS queue still holds its probe, which shows that only the engine's
// windows are pumped.
TEST_F(EnginePumpTest, RunsTheEngineWindowsMessagesOnlyWithoutWaiting) {
  constexpr unsigned kProbe = 0x8123;  // an application message nobody handles
  const PLATFORM_HWND control = TheEngineState().map_control->GetSafeHwnd();
  const PLATFORM_HWND host = TheEngineState().host_window;
  for (const PLATFORM_HWND window : {control, host, gis_})
    platform::ui::PostMessage(window, kProbe, 0, 0);
  routewell::PumpEngineMessages();
  platform::ui::Msg msg{};
  for (const PLATFORM_HWND window : {control, host})
    EXPECT_FALSE(platform::ui::PeekMessage(&msg, window, 0, 0, platform::ui::kPmNoRemove));
  // Removing the probe here leaves every queue empty, so the second pump has nothing to run and
  // must return rather than wait.
  ASSERT_TRUE(platform::ui::PeekMessage(&msg, gis_, kProbe, kProbe, platform::ui::kPmRemove));
  routewell::PumpEngineMessages();  // nothing pending: returns at once
}

class MapExportTest : public RunningEngineTest {
 protected:
  // The result is seeded with "unchanged" so a test can tell when ExportMapImage does not write it
  // at all.
  std::string Export(int16_t flag = 0) {
    std::string result = "unchanged";
    routewell::ExportMapImage(300, 400, result, flag);
    return result;
  }
};

// With engine version 17 the picture is written straight to mainmap.gif in the temporary folder,
// and no saved-page folder is created.
TEST_F(MapExportTest, Version17ExportsTheClipboardPictureAndLeavesNothingElse) {
  EXPECT_EQ(Export(), "C:\\Temp\\mainmap.gif");
  // The clipboard holds the picture at the window's size.
  EXPECT_EQ(ImageSize(temp_ + "mainmap.gif"), "640 x 480");
  EXPECT_FALSE(std::filesystem::exists(temp_ + "mpmi_files"));
}

// Both TEMP and TMP are removed, so the export has no folder and leaves the result untouched.
// Setting TMP alone is then enough for the export to work again.
TEST_F(MapExportTest, WithoutATemporaryFolderNothingIsExported) {
  platform::SetEnvironmentValue("TEMP", std::nullopt);
  platform::SetEnvironmentValue("TMP", std::nullopt);
  EXPECT_EQ(Export(), "unchanged");
  platform::SetEnvironmentValue("TMP", "C:\\Temp");
  EXPECT_EQ(Export(), "C:\\Temp\\mainmap.gif");
}

class OlderEngineExportTest : public MapExportTest {
 protected:
  // Overriding the version makes the fixture start an engine of version 13, which exports through
  // a saved web page instead of the clipboard.
  int version() const override { return 13; }
};

TEST_F(OlderEngineExportTest, ExportsASavedWebPagesMapImageAndKeepsOnlyThat) {
  // The start's warm-up export left only the folder of its page.
  EXPECT_FALSE(std::filesystem::exists(temp_ + "dummy.gif"));
  // The warm-up export run at start leaves the page's folder in place but empty, and the toolbar
  // button it needs has already been found.
  EXPECT_TRUE(std::filesystem::is_empty(temp_ + "mpmi_files"));
  EXPECT_NE(TheEngineState().standard_toolbar_button, 0u);

  // The export keeps only the page's map image; the page itself and the overview image are
  // deleted.
  EXPECT_EQ(Export(1), "C:\\Temp\\mpmi_files\\image_map.gif");
  EXPECT_EQ(ImageSize(temp_ + "mpmi_files/image_map.gif"), "402 x 302");
  EXPECT_FALSE(std::filesystem::exists(temp_ + "mpmi.html"));
  EXPECT_FALSE(std::filesystem::exists(temp_ + "mpmi_files/image_overview.gif"));

  // Without the toolbar button the export runs all the same.
  TheEngineState().standard_toolbar_button = 0;
  // With the toolbar button cleared the same export path is still taken.
  EXPECT_EQ(Export(), "C:\\Temp\\mpmi_files\\image_map.gif");
}

TEST_F(OlderEngineExportTest, AMainMapLeftInTheTemporaryFolderIsDelivered) {
  // A mainmap.gif left in the folder is returned as the result, and its contents show it was not
  // overwritten.
  test_support::WriteFile(temp_ + "mainmap.gif", "left from earlier");
  EXPECT_EQ(Export(), "C:\\Temp\\mainmap.gif");
  EXPECT_EQ(test_support::ReadFile(temp_ + "mainmap.gif"), "left from earlier");
}

}  // namespace
}  // namespace routewell_test
