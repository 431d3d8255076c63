// Street map images of an extent: the passes that match the width, the image delivered and the
// control points that place it.
#include "routewell/rendering/street_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "outside/engine/view.h"
#include "platform/base/environment.h"
#include "platform/com/variant.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/framework/cwnd.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_geometry.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/rendering/control_points.h"
#include "routewell/rendering/image_request.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;
namespace members = routewell::members;

// Alder Creek, about 3.3 miles across.
constexpr routewell::MapCorners kAlderCreek{-122.36, 47.58, -122.29, 47.63};
// The centre constants are the midpoints of kAlderCreek: (-122.36 + -122.29) / 2 = -122.325 and
// (47.58 + 47.63) / 2 = 47.605.
constexpr double kCentreLongitude = -122.325;
constexpr double kCentreLatitude = 47.605;
constexpr double kAlderCreekWidth = 3.3;

// Gives "width x height" of the image file, or the loader's error text when it cannot load, so a
// failed load shows up as the mismatch in the comparison.
std::string ImageSize(const std::string& path) {
  const auto loaded = platform::gfx::LoadImageFile(path);
  if (!loaded.bitmap)
    return loaded.error;
  return std::to_string(loaded.bitmap->width()) + " x " + std::to_string(loaded.bitmap->height());
}

// Counts the presses of the toolbar button that an export before version 16 makes, and lets a
// test act on each, as an engine that moves its view while it draws would.
class ExportCounter : public platform::ui::CWnd {
 public:
  explicit ExportCounter(std::function<void()> on_press = {}) : on_press_(std::move(on_press)) {
    // Every left-button-down on the subclassed window counts as one press, and the optional
    // callback then runs, before the engine has finished that pass.
    OnMessage(platform::ui::kWmLButtonDown, [this](uintptr_t, intptr_t, intptr_t*) {
      ++presses_;
      if (on_press_)
        on_press_();
      return false;
    });
  }
  int presses() const { return presses_; }

 private:
  std::function<void()> on_press_;
  int presses_ = 0;
};

class StreetMapTest : public RunningEngineTest {
 protected:
  // What one GetStreetMap call hands back: its result, the target width as written back, and the
  // longitude and latitude of the seven control points.
  struct Result {
    bool done;
    double target;
    std::array<double, 7> longitudes{};
    std::array<double, 7> latitudes{};
  };

  Result GetStreetMap(int32_t width, int32_t height, double target,
                      const std::string& output = "C:\\Temp\\street.gif") {
    Result result{false, target};
    // Slot 6 is the centre control point and is seeded with the extent's centre;
    // AnImageThatCannotBeMovedGivesNoControlPoints relies on that seed surviving a failure.
    result.longitudes[6] = kCentreLongitude;
    result.latitudes[6] = kCentreLatitude;
    result.done = routewell::GetStreetMap({kAlderCreek, output, result.longitudes, result.latitudes,
                                           width, height, 3, 1, &result.target, 0});
    return result;
  }

  // The outer size of the engine's host window, as "width x height", which tests compare with the
  // image size plus the engine's border.
  static std::string EngineWindowSize() {
    platform::gfx::Rect outer;
    platform::ui::GetWindowRect(TheEngineState().host_window, &outer);
    return std::to_string(outer.width()) + " x " + std::to_string(outer.height());
  }
};

TEST_F(StreetMapTest, TheImageShowsTheExtentAndTheControlPointsAreWhereTheEngineDrawsThem) {
  const Result result = GetStreetMap(400, 300, kAlderCreekWidth);
  ASSERT_TRUE(result.done);
  // The written-back width must be within 0.4% of the 3.3 miles asked for.
  EXPECT_NEAR(result.target, kAlderCreekWidth, kAlderCreekWidth * 0.004);
  // The clipboard picture is the engine window: the image and a border of 6 pixels.
  EXPECT_EQ(ImageSize(temp_ + "street.gif"), "406 x 306");
  EXPECT_EQ(EngineWindowSize(), "406 x 306");
  EXPECT_FALSE(std::filesystem::exists(temp_ + "mainmap.gif")) << "moved, not copied";

  // The engine's own view of that window: centre, altitude and size.
  const auto& map = TheEngineState().active_map;
  TheEngineState().map_control->SetDistanceUnit(1);
  const engine::View view{{kCentreLatitude, kCentreLongitude},
                          map.GetR8(members::kMapAltitude),
                          map.GetI4(members::kMapWidth),
                          map.GetI4(members::kMapHeight)};
  // Each returned control point must equal, to 1e-9 degrees, the engine's own position for that
  // pixel in a view rebuilt from the map's centre, altitude and size.
  const auto pixels = routewell::ControlPointPixels(400, 300);
  for (size_t k = 0; k < pixels.size(); ++k) {
    const engine::LatLon drawn = view.AtPixel(pixels[k].x, pixels[k].y);
    EXPECT_NEAR(result.latitudes[k], drawn.latitude, 1e-9) << k;
    EXPECT_NEAR(result.longitudes[k], drawn.longitude, 1e-9) << k;
  }
}

// For 100 x 80, the right column is 99 and the bottom row is 79, and the halves truncate: (100 -
// 1) / 2 = 49 and (80 - 1) / 2 = 39. The order runs through the four corners from the top left
// clockwise, then left middle, right middle and centre.
TEST(ControlPointTest, SevenPixelsInTheirOrderWithTruncatedHalves) {
  const auto pixels = routewell::ControlPointPixels(100, 80);
  const std::array<std::pair<int, int>, 7> expected = {
      {{0, 0}, {99, 0}, {99, 79}, {0, 79}, {0, 39}, {99, 39}, {49, 39}}};
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(pixels[k].x, expected[k].first) << k;
    EXPECT_EQ(pixels[k].y, expected[k].second) << k;
  }
}

TEST_F(StreetMapTest, TheTargetIsHeldWithinOneAnd24000MilesAndWrittenBack) {
  const struct {
    double asked;
    double held;
  } cases[] = {{0.2, 1}, {-3, 1}, {std::nan(""), 1}, {30000, 24000}, {1e12, 24000}};
  for (const auto& c : cases) {
    const Result result = GetStreetMap(640, 480, c.asked);
    EXPECT_TRUE(result.done) << c.asked;
    EXPECT_NEAR(result.target, c.held, c.held * 0.004) << c.asked;
  }
}

class ButtonlessStreetMapTest : public StreetMapTest, public testing::WithParamInterface<int> {
 protected:
  // Runs the buttonless export once for each engine version given in INSTANTIATE_TEST_SUITE_P.
  int version() const override { return GetParam(); }
};

TEST_P(ButtonlessStreetMapTest, VersionsFrom16OnExportWithoutTheToolbarButton) {
  // With no toolbar button recorded, versions 16 and 17 still export, and the image keeps the
  // border of 6: 320 + 6 by 240 + 6.
  TheEngineState().standard_toolbar_button = 0;
  EXPECT_TRUE(GetStreetMap(320, 240, kAlderCreekWidth).done);
  EXPECT_EQ(ImageSize(temp_ + "street.gif"), "326 x 246");
  routewell::SetImageSize(320, 240);
  ASSERT_TRUE(routewell::SetMapBoundingBox(kAlderCreek));
  EXPECT_TRUE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, kAlderCreekWidth));
}

INSTANTIATE_TEST_SUITE_P(Versions, ButtonlessStreetMapTest, testing::Values(16, 17));

TEST_F(StreetMapTest, WithoutATemporaryFolderTheMessageSaysSo) {
  // With TEMP and TMP both unset, the one-call and the step-by-step paths each fail, and each
  // prints the message, so it must be found twice.
  platform::SetEnvironmentValue("TEMP", std::nullopt);
  platform::SetEnvironmentValue("TMP", std::nullopt);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetStreetMap(320, 240, kAlderCreekWidth).done);
  ASSERT_TRUE(routewell::SetMapBoundingBox(kAlderCreek));
  EXPECT_FALSE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, 5));
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string message = "Unable to export image. Please check environment variables.";
  const size_t first = said.find(message);
  ASSERT_NE(first, std::string::npos) << said;
  // The second search starts one character past the first hit, so it finds only a second, separate
  // copy of the message.
  EXPECT_NE(said.find(message, first + 1), std::string::npos) << said;
}

TEST_F(StreetMapTest, AnImageThatCannotBeMovedGivesNoControlPoints) {
  // When the image cannot be moved to the output path the call fails and leaves the control points
  // unwritten: slot 0 stays 0 and slot 6 keeps its seeded centre.
  const Result result = GetStreetMap(320, 240, kAlderCreekWidth, "C:\\No such folder\\a.gif");
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.longitudes[0], 0);
  EXPECT_EQ(result.longitudes[6], kCentreLongitude);
}

TEST_F(StreetMapTest, SizesOutsideOneTo8000PixelsAreRefusedBeforeTheEngineIsTouched) {
  for (const auto& [width, height] : {std::pair{0, 100}, {100, -1}, {8001, 100}}) {
    EXPECT_FALSE(GetStreetMap(width, height, kAlderCreekWidth).done) << width << " " << height;
  }
  // The engine window keeps its starting 640 x 480, which shows each bad size was refused before
  // the window was resized.
  EXPECT_EQ(EngineWindowSize(), "640 x 480");
}

TEST_F(StreetMapTest, TheStepsShowTheBoxAtTheSetSizeAndDeliverTheImageOnce) {
  routewell::SetImageSize(300, 200);
  EXPECT_EQ(EngineWindowSize(), "306 x 206");
  // GenerateMapImage fails until SetMapBoundingBox has been called.
  EXPECT_FALSE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, 3))
      << "no bounding box yet";
  ASSERT_TRUE(routewell::SetMapBoundingBox(kAlderCreek));
  routewell::SetFontAndStyle(2, 1);
  ASSERT_TRUE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, 0.5));
  // A target of 0.5 is held to 1, as in the one-call path, and SetFontAndStyle's first value lands
  // in the map's font member.
  EXPECT_EQ(routewell::TheImageRequest().target_width, 1);
  EXPECT_EQ(TheEngineState().active_map.GetI4(members::kMapFont), 2);

  double width = 0;
  EXPECT_TRUE(routewell::DeliverMapImage("C:\\Temp\\step.gif", &width));
  EXPECT_NEAR(width, 1, 0.004);
  EXPECT_EQ(ImageSize(temp_ + "step.gif"), "306 x 206");
  // A second delivery of the same generation leaves the delivered file alone.
  EXPECT_TRUE(routewell::DeliverMapImage("C:\\Temp\\step.gif", &width));
  EXPECT_EQ(ImageSize(temp_ + "step.gif"), "306 x 206");

  double longitude = 0, latitude = 0;
  // (149, 99) is the centre pixel of 300 x 200 by the same truncation, (300 - 1) / 2 and (200 - 1)
  // / 2, so it maps to the extent's centre.
  ASSERT_TRUE(routewell::MapControlPoint({149, 99}, &longitude, &latitude));
  EXPECT_NEAR(longitude, kCentreLongitude, 0.001);
  EXPECT_NEAR(latitude, kCentreLatitude, 0.001);
  // The box is used up.
  EXPECT_FALSE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, 3));
}

class OlderEngineStreetMapTest : public StreetMapTest {
 protected:
  int version() const override { return 13; }

  // The base SetUp must run first so that the engine and its toolbar button exist, and the
  // subclass is removed in TearDown before the base tears them down.
  void SetUp() override {
    StreetMapTest::SetUp();
    ASSERT_TRUE(counter_.SubclassWindow(TheEngineState().standard_toolbar_button));
  }
  void TearDown() override {
    counter_.UnsubclassWindow();
    StreetMapTest::TearDown();
  }

  // When zoom_while_drawing_ is set, each press raises the map's altitude by half, so every pass
  // sees a wider view than the one it set.
  ExportCounter counter_{[this] {
    if (zoom_while_drawing_) {
      const auto& map = TheEngineState().active_map;
      map.Put(members::kMapAltitude,
              platform::com::Variant::R8(map.GetR8(members::kMapAltitude) * 1.5));
    }
  }};
  bool zoom_while_drawing_ = false;
};

// Version 13 uses a border of 10 around the window and exports the asked size plus 2; here the
// 3.3-mile width is reached with one press.
TEST_F(OlderEngineStreetMapTest, AWidthReachedInTheFirstPassTakesOneExport) {
  const Result result = GetStreetMap(200, 150, kAlderCreekWidth);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(counter_.presses(), 1);
  // Version 13 has a border of 10 pixels; its export is a web page's map image of the size
  // asked plus 2.
  EXPECT_EQ(EngineWindowSize(), "210 x 160");
  EXPECT_EQ(ImageSize(temp_ + "street.gif"), "202 x 152");
}

TEST_F(OlderEngineStreetMapTest, AViewThatStopsChangingEndsTheLoopInTheThirdPassNotBefore) {
  // 110 pixels at the engine's highest altitude show about 13,670 miles: 24,000 is out of reach.
  const Result result = GetStreetMap(100, 80, 24000);
  EXPECT_EQ(counter_.presses(), 3);
  // More than 100 miles off: 0, yet the image and the control points are delivered.
  EXPECT_FALSE(result.done);
  // 200000 * 0.110 / 1.609344 is about 13,670 miles, the widest the view gets; as that is more
  // than 100 miles short of the 24,000 asked, done is false.
  EXPECT_NEAR(result.target, 200000 * 0.110 / 1.609344, 1);
  EXPECT_EQ(ImageSize(temp_ + "street.gif"), "102 x 82");
  const auto pixels = routewell::ControlPointPixels(100, 80);
  for (size_t k = 0; k < pixels.size(); ++k) {
    double longitude = 0, latitude = 0;
    // Even on failure the returned control points equal exactly what MapControlPoint gives for the
    // same pixels afterwards.
    ASSERT_TRUE(routewell::MapControlPoint(pixels[k], &longitude, &latitude));
    EXPECT_EQ(result.longitudes[k], longitude) << k;
    EXPECT_EQ(result.latitudes[k], latitude) << k;
  }
}

TEST_F(OlderEngineStreetMapTest, AViewThatNeverSettlesStopsAfterFivePasses) {
  zoom_while_drawing_ = true;
  const Result result = GetStreetMap(200, 150, kAlderCreekWidth);
  // The view never settles, so the loop stops at its limit of five passes; the result is 3.3 * 1.5
  // = 4.95 miles, within 100 miles of the target, so the call is done.
  EXPECT_EQ(counter_.presses(), 5);
  // Half as wide again as asked, yet within 100 miles: done.
  EXPECT_TRUE(result.done);
  EXPECT_NEAR(result.target, kAlderCreekWidth * 1.5, 1e-6);

  routewell::SetImageSize(200, 150);
  ASSERT_TRUE(routewell::SetMapBoundingBox(kAlderCreek));
  EXPECT_TRUE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, kAlderCreekWidth));
  // The step-by-step path runs the same loop, taking five more presses: 5 + 5 = 10.
  EXPECT_EQ(counter_.presses(), 10);
}

TEST_F(OlderEngineStreetMapTest, WithoutTheToolbarButtonTheProblemIsReported) {
  // The button is unsubclassed and then cleared, so neither path can press it.
  counter_.UnsubclassWindow();
  TheEngineState().standard_toolbar_button = 0;
  testing::internal::CaptureStderr();
  const Result result = GetStreetMap(200, 150, 30000);
  EXPECT_FALSE(result.done);
  // The clamped target stays written back.
  EXPECT_EQ(result.target, 24000);
  routewell::SetImageSize(200, 150);
  ASSERT_TRUE(routewell::SetMapBoundingBox(kAlderCreek));
  EXPECT_FALSE(routewell::GenerateMapImage(kCentreLongitude, kCentreLatitude, 0, 3));
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string message = "Problem generating map. Please restart application.";
  const size_t first = said.find(message);
  ASSERT_NE(first, std::string::npos) << said;
  // Both paths report the problem, and no image file is left in the temporary folder.
  EXPECT_NE(said.find(message, first + 1), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(temp_ + "street.gif"));
}

}  // namespace
}  // namespace routewell_test
