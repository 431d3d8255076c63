// The hosted engine's window object: created by class identifier, its members called by
// identifier.
#include "routewell/engine/map_point_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/dispatch_error.h"
#include "platform/com/variant.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell/engine/engine_container.h"
#include "tests/routewell/engine_host_fixture.h"

namespace routewell_test {
namespace {

using platform::com::Variant;

// Each test gets a fresh 100 by 100 popup host window with the default window procedure, destroyed
// in TearDown; error_ receives Create's failure text.
class MapPointCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ui::WindowClass window_class;
    window_class.procedure = platform::ui::DefWindowProc;
    window_class.class_name = "MapPointCtrlTestHost";
    platform::ui::RegisterClass(window_class);
    host_ = platform::ui::CreateWindowEx(0, "MapPointCtrlTestHost", "", platform::ui::kWsPopup, 0,
                                         0, 100, 100, 0, 0, nullptr);
  }
  void TearDown() override { platform::ui::DestroyWindow(host_); }

  PLATFORM_HWND host_ = 0;
  std::string error_;
};

TEST_F(MapPointCtrlTest, CallsTheControlsMembersByIdentifier) {
  // The installed engine's version is the one that the control's text reports.
  InstallEngine("--version 16");
  routewell::CMapPointCtrl control;
  ASSERT_TRUE(control.Create(host_, 0, 0, 100, 100, platform::ui::kWsVisible, 0, &error_))
      << error_;
  EXPECT_NE(control.GetSafeHwnd(), 0u);
  EXPECT_EQ(control.GetText(), "MapPoint Control 16.0");
  // Before NewMap the control has no active map, and the current map reads 0.
  EXPECT_FALSE(control.GetActiveMap());
  EXPECT_EQ(control.GetCurrentMap(), 0);

  // NewMap takes the region as a two-byte integer variant. The map it returns becomes the active
  // one, and the current map then reports region 2.
  const auto map = control.NewMap(Variant::I2(2));
  ASSERT_TRUE(map);
  EXPECT_EQ(control.GetActiveMap(), map);
  EXPECT_EQ(control.GetCurrentMap(), 2);
  control.SetDistanceUnit(1);
  EXPECT_EQ(control.GetDistanceUnit(), 1);
  control.SetBorderStyle(0);
  control.SetAppearance(0);
  control.SetRouteResultsShown(false);
  // CloseMap clears the active map again.
  control.CloseMap();
  EXPECT_FALSE(control.GetActiveMap());
}

TEST_F(MapPointCtrlTest, EngineErrorsAreDispatchExceptionsWithTheEnginesText) {
  InstallEngine("--version 17");
  routewell::CMapPointCtrl control;
  ASSERT_TRUE(control.Create(host_, 0, 0, 100, 100, platform::ui::kWsVisible, 0, &error_));
  try {
    // Region 3 is not installed, so the engine fails the call; the failure reaches the caller as a
    // DispatchException whose description is the engine's own text.
    control.NewMap(Variant::I2(3));
    ADD_FAILURE() << "no exception";
  } catch (const platform::com::DispatchException& e) {
    EXPECT_EQ(e.description(), "The map region 3 is not installed.");
  }
}

TEST_F(MapPointCtrlTest, WithoutARegisteredEngineThereIsNoControl) {
  routewell::CMapPointCtrl control;
  // Without InstallEngine there is nothing to create: Create fails with a non-empty error, leaves
  // no window, and later member calls throw.
  EXPECT_FALSE(control.Create(host_, 0, 0, 100, 100, platform::ui::kWsVisible, 0, &error_));
  EXPECT_NE(error_, "");
  EXPECT_EQ(control.GetSafeHwnd(), 0u);
  EXPECT_THROW(control.GetText(), platform::com::DispatchException);
}

// The engine reports activation at every click; the library's container keeps the engine that is
// already active instead of making it leave.
TEST_F(MapPointCtrlTest, AClickedEngineStaysActiveAndTheOtherOneLeaves) {
  InstallEngine("--version 17");
  routewell::CMapPointCtrl first, second;
  ASSERT_TRUE(first.Create(host_, 0, 0, 50, 50, platform::ui::kWsVisible, 0, &error_)) << error_;
  ASSERT_TRUE(second.Create(host_, 50, 0, 50, 50, platform::ui::kWsVisible, 1, &error_));
  // Both controls sit on one shared container, which must be the library's CMyOleControlContainer
  // for the activation rule tested below.
  auto* container = dynamic_cast<routewell::CMyOleControlContainer*>(&first.site()->container());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(&second.site()->container(), container);
  const auto click = [](const routewell::CMapPointCtrl& control) {
    // The point (5, 40) lies inside each 50 by 50 control.
    control.SendMessage(platform::ui::kWmLButtonDown, 0, platform::ui::MakeLparam(5, 40));
    control.SendMessage(platform::ui::kWmLButtonUp, 0, platform::ui::MakeLparam(5, 40));
  };

  click(first);
  // The second click reports activation again for the site that is already active, and the
  // container keeps it active instead of deactivating it.
  click(first);
  EXPECT_EQ(container->ui_active_site(), first.site());
  EXPECT_TRUE(first.site()->ui_active());

  // A call with no site leaves the active site as it was.
  container->OnUIActivate(nullptr);
  EXPECT_EQ(container->ui_active_site(), first.site());

  // Clicking the other control moves activation to it and takes it off the first one.
  click(second);
  EXPECT_EQ(container->ui_active_site(), second.site());
  EXPECT_FALSE(first.site()->ui_active());
  EXPECT_TRUE(second.site()->ui_active());
}

}  // namespace
}  // namespace routewell_test
