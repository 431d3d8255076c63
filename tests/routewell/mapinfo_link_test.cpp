// The GIS's automation object gets Routewell's status-text callback, through the loaded library.
#include <gtest/gtest.h>

#include <string>

#include "outside/host/gis_windows.h"
#include "platform/com/dispatch_driver.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/variant.h"
#include "routewell.h"
#include "tests/routewell/window_pixels.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using platform::com::DispatchRef;
using platform::com::Variant;

// The GIS's automation object: keeps the callback it is given.
class GisAutomation : public platform::com::DispatchObject {
 public:
  // callback holds the object from the most recent registration call. registrations counts every
  // call, including those that unregister.
  DispatchRef callback;
  int registrations = 0;

 protected:
  Variant Call(platform::com::DispId member, uint16_t,
               const platform::com::Arguments& arguments) override {
    // Only this one member is accepted; any other identifier throws member-not-found.
    if (member != 0x60010010)
      platform::com::ThrowMemberNotFound();
    // The first argument's object is stored as given, so an unregistering call, which passes no
    // object, leaves callback empty.
    callback = arguments.Value(0).object();
    ++registrations;
    return {};
  }
};

class MapInfoLinkTest : public testing::Test {
 protected:
  // Reports a status text the way the GIS does: the member found by name.
  int32_t Report(const std::string& text) const {
    // The callback is looked up by its lowercase name, as the GIS does; it must map to identifier
    // 1, and the call's four-byte integer result is returned.
    platform::com::DispId member = 0;
    EXPECT_EQ(gis_->callback->GetIdOfName("setstatustext", &member), platform::com::kOk);
    EXPECT_EQ(member, 1);
    return platform::com::DispatchDriver(gis_->callback).Call(member, {Variant::Text(text)}).i4();
  }

  // Members are initialized in declaration order, so the library is loaded before the Find calls
  // below look up its exports.
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  decltype(&MP_AttachMIAutomationObject) attach_ =
      routewell_.Find<decltype(MP_AttachMIAutomationObject)>("MP_AttachMIAutomationObject");
  decltype(&MP_UnInitialize) uninitialize_ =
      routewell_.Find<decltype(MP_UnInitialize)>("MP_UnInitialize");
  decltype(&MP_Initialize) initialize_ = routewell_.Find<decltype(MP_Initialize)>("MP_Initialize");
  // The object is created here and owned by gis_reference_; the raw pointer is kept only to
  // inspect what the library gave it.
  GisAutomation* gis_ = new GisAutomation;
  DispatchRef gis_reference_{gis_};
};

// Coordinate texts, "Editing" and the empty text all return 1; the zoom and selection texts return
// 0.
TEST_F(MapInfoLinkTest, TheCallbackTakesCursorPositionsAndIgnoresOtherTexts) {
  EXPECT_NE(attach_(gis_), 0);
  ASSERT_TRUE(gis_->callback);
  const struct {
    const char* text;
    int32_t result;
  } cases[] = {
      {"47.61\xB0, -122.33\xB0", 1},
      {"Zoom: 12 mi", 0},
      {"Selected: 3 records", 0},
      {"Editing", 1},
      {"", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Report(c.text), c.result) << c.text;
}

TEST_F(MapInfoLinkTest, StoppingOrStartingTheEngineUnregistersTheCallback) {
  EXPECT_NE(attach_(gis_), 0);
  // Attaching twice registers twice. The first shutdown then makes one more call to unregister,
  // which clears the callback.
  EXPECT_NE(attach_(gis_), 0);
  EXPECT_EQ(gis_->registrations, 2);
  uninitialize_();
  EXPECT_EQ(gis_->registrations, 3);
  EXPECT_FALSE(gis_->callback);
  // Once detached, a shutdown leaves the GIS alone.
  uninitialize_();
  // After the library has detached, a second shutdown makes no further call.
  EXPECT_EQ(gis_->registrations, 3);

  attach_(gis_);
  // Without an engine, start-up first shuts down, which unregisters the callback, and then fails.
  EXPECT_EQ(initialize_(1, 0), 0);  // no engine: the start fails after its shutdown
  EXPECT_FALSE(gis_->callback);
}

TEST_F(MapInfoLinkTest, ANewCursorPositionTakesTheCalloutOff) {
  host::GisWindows windows;
  const PLATFORM_HWND map = windows.AddMapWindow("Map", 300, 200);
  // A painted pattern is kept as the background, so the callout counts as shown while any pixel
  // differs from it.
  PaintPattern(map);
  const platform::gfx::Bitmap background = ClientPixels(map);
  auto* const draw =
      routewell_.Find<decltype(MP_WriteDirectlyToScreen)>("MP_WriteDirectlyToScreen");
  attach_(gis_);
  const auto callout_shown = [&] { return Differences(background, ClientPixels(map)) > 0; };

  draw(map, 50, 40, "Pike Place Market");
  // The position at load is (0, 0): a text without numbers is no move.
  EXPECT_EQ(Report("Editing"), 1);
  EXPECT_TRUE(callout_shown());
  // The reported coordinates differ from the position held at load, so this is a move and the
  // callout is removed.
  EXPECT_EQ(Report("47.61\xB0, -122.33\xB0"), 1);
  EXPECT_FALSE(callout_shown());

  draw(map, 50, 40, "Pike Place Market");
  // The same coordinates are reported again after redrawing, so there is no move. The texts that
  // return 0 do not remove the callout either.
  EXPECT_EQ(Report("47.61\xB0, -122.33\xB0"), 1);
  EXPECT_EQ(Report("Selected: 3 records"), 0);
  EXPECT_EQ(Report("Zoom: 12 mi"), 0);
  EXPECT_TRUE(callout_shown());
  // Only the longitude changes, and that is enough to count as a move.
  EXPECT_EQ(Report("47.61\xB0, -122.34\xB0"), 1);
  EXPECT_FALSE(callout_shown());

  draw(map, 50, 40, nullptr);  // an empty box
  // The handle 0x7777 names no window; this draw does not disturb the callout already on the map.
  draw(0x7777, 50, 40, "Nowhere");
  EXPECT_TRUE(callout_shown());
  EXPECT_EQ(Report("Editing"), 1);  // back to (0, 0)
  EXPECT_FALSE(callout_shown());
  // After removal the map's pixels match the background exactly, so nothing of the callout is left
  // behind.
  EXPECT_EQ(Differences(background, ClientPixels(map)), 0);
}

}  // namespace
}  // namespace routewell_test
