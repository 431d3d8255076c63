// Images of the view: the map copied to the clipboard (versions 16 and 17) and saved web pages
// with their map images (and overview images before version 16).
#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "platform/com/dispatch_error.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/clipboard.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_support.h"

namespace engine_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchException;
using platform::com::Variant;
namespace gfx = platform::gfx;

class EngineRenderTest : public EngineTest {
 protected:
  DispatchDriver MapOverTheLake(int32_t version) {
    StartEngine(version);
    DispatchDriver map = NewMap(1);
    DispatchDriver(LocationAt(map, 47.635, -122.265, 10.0)).Call(0x6020018);
    return map;
  }
  // The pixel of a position in a picture of the current view.
  std::pair<int, int> PixelOf(const DispatchDriver& map, double latitude, double longitude) {
    const Variant location = Variant::Object(LocationAt(map, latitude, longitude));
    return {map.Call(0x602020F, {location}).i4(), map.Call(0x602021A, {location}).i4()};
  }
  // Adds a web page as the engine host does, for an image of width x height pixels.
  void AddPage(const DispatchDriver& map, const std::string& page, int width, int height) {
    const DispatchDriver pages(map.GetObject(0x600022E));
    const DispatchDriver added(
        pages
            .Call(0x6020024, {Variant::Text(page), Variant::Object(map.GetObject(0x6000016)),
                              Variant::Text(""), Variant::Bool(true), Variant::Bool(false),
                              Variant::Bool(false), Variant::I4(width), Variant::I4(height),
                              Variant::Bool(false), Variant::Bool(false), Variant::Bool(false),
                              Variant::Bool(false)})
            .object());
    added.Call(-801);
  }
};

TEST_F(EngineRenderTest, CopyMapPutsTheDrawnViewOnTheClipboard) {
  const DispatchDriver map = MapOverTheLake(17);
  map.Call(0x6020202);
  ASSERT_TRUE(platform::ui::OpenClipboard(host_));
  const gfx::Bitmap* bitmap = platform::ui::GetClipboardData(platform::ui::kCfBitmap);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width(), 400);
  EXPECT_EQ(bitmap->height(), 300);
  const auto [lake_x, lake_y] = PixelOf(map, 47.635, -122.265);
  EXPECT_EQ(bitmap->GetPixel(lake_x, lake_y), gfx::Rgb(166, 202, 240));
  const auto [land_x, land_y] = PixelOf(map, 47.63, -122.235);
  EXPECT_EQ(bitmap->GetPixel(land_x, land_y), gfx::Rgb(240, 236, 222));
  const auto [town_x, town_y] = PixelOf(map, 47.615, -122.305);
  EXPECT_EQ(bitmap->GetPixel(town_x, town_y), gfx::Rgb(250, 232, 170));
  platform::ui::CloseClipboard();
}

// At a few metres a pixel, the country's and state's outlines lie far outside the window.
TEST_F(EngineRenderTest, CloseViewsInsideLargeAreasAreDrawn) {
  StartEngine(17);
  const DispatchDriver map = NewMap(1);
  DispatchDriver(LocationAt(map, 47.615, -122.305, 0.005)).Call(0x6020018);
  map.Call(0x6020202);
  ASSERT_TRUE(platform::ui::OpenClipboard(host_));
  const gfx::Bitmap* bitmap = platform::ui::GetClipboardData(platform::ui::kCfBitmap);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetPixel(200, 150), gfx::Rgb(250, 232, 170));
  platform::ui::CloseClipboard();
}

TEST_F(EngineRenderTest, OlderVersionsCannotCopyTheMap) {
  const DispatchDriver map = MapOverTheLake(13);
  try {
    map.Call(0x6020202);
    ADD_FAILURE() << "version 13 copied the map";
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(), "Copying the map is not available in this version.");
  }
}

TEST_F(EngineRenderTest, WebPagesHoldTheMapImageAndBeforeVersion16AnOverview) {
  for (const int32_t version : {13, 17}) {
    const DispatchDriver map = MapOverTheLake(version);
    const std::string folder = test_support::ScratchDirectory();
    AddPage(map, folder + "mpmi.html", 402, 302);
    EXPECT_NE(test_support::ReadFile(folder + "mpmi.html").find("mpmi_files/image_map.gif"),
              std::string::npos);
    const gfx::ImageLoadResult image = gfx::LoadImageFile(folder + "mpmi_files/image_map.gif");
    ASSERT_TRUE(image.bitmap) << image.error;
    EXPECT_EQ(image.bitmap->width(), 402);
    EXPECT_EQ(image.bitmap->height(), 302);
    // The image's pixels are the map's: the lake's middle is water (in the GIF's palette).
    const auto [lake_x, lake_y] = PixelOf(map, 47.635, -122.265);
    const gfx::ColorRef water = image.bitmap->GetPixel(lake_x, lake_y);
    EXPECT_NEAR(gfx::RedOf(water), 166, 24);
    EXPECT_NEAR(gfx::GreenOf(water), 202, 24);
    EXPECT_NEAR(gfx::BlueOf(water), 240, 24);
    EXPECT_EQ(platform::FileExists(folder + "mpmi_files/image_overview.gif"), version < 16)
        << version;
    control_ = {};
    engine_.Release();
  }
}

}  // namespace
}  // namespace engine_test
