// The dialog that shows or hides the engine's place categories, on a running engine with the
// fixture world's six categories (Parks and Census Tracts hidden at the start).
#include "routewell/rendering/places_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;
using routewell::TheEngineState;
namespace members = routewell::members;

// The first four categories, in the engine's order, are the ones shown at the start.
constexpr char kShownAtStart[] = "Restaurants, Gas Stations, Hotels, Museums";
constexpr char kAll[] = "Restaurants, Gas Stations, Hotels, Museums, Parks, Census Tracts";

class PlacesDialogTest : public RunningEngineTest {
 protected:
  void SetUp() override {
    RunningEngineTest::SetUp();
    // Each test starts at altitude 7, so a zoom-out shows up as the change to 24000.
    Map().Put(members::kMapAltitude, Variant::R8(7));
  }

  static const DispatchDriver& Map() { return TheEngineState().active_map; }

  // The names of the categories the engine shows, in the engine's order.
  static std::string ShownCategories() {
    // The collection is indexed from 1 through kItem. Categories whose flag reads true are joined,
    // in order, with ", ".
    const DispatchDriver categories(Map().GetObject(members::kMapPlaceCategories));
    std::string shown;
    for (int32_t index = 1; index <= categories.GetI4(members::kCount); ++index) {
      const DispatchDriver category(categories.GetObject(members::kItem, {Variant::I4(index)}));
      if (category.GetBool(0x6000116))
        shown += (shown.empty() ? "" : ", ") + category.GetText(platform::com::kDispIdName);
    }
    return shown;
  }

  // Runs the dialog, answered by the script's next rule; whether it changed a category.
  bool RunDialog() {
    // DoModal blocks until the UI script's next rule for the dialog answers it.
    routewell::CShowHideDialog dialog(gis_);
    dialog.DoModal();
    return dialog.changed();
  }
};

TEST_F(PlacesDialogTest, OkAppliesExactlyTheCheckedCategoriesAndZoomsOutOnce) {
  const struct {
    std::string actions;
    bool changed;
    std::string shown;
    double altitude;
  } cases[] = {
      {"click 1", false, kShownAtStart, 7},
      {"click \"Check All\"; click 1", true, kAll, 24000},
      {"click \"Uncheck All\"; click \"OK\"", true, "", 24000},
      {"click \"Uncheck All\"; click \"Check All\"; click 2", false, "", 7},
      {"click \"Check All\"; key escape", false, "", 7},
  };
  std::string script;
  for (const auto& c : cases)
    script += "template 2030: " + c.actions + "\n";
  test_support::UseUiScript(script);
  for (const auto& c : cases) {
    EXPECT_EQ(RunDialog(), c.changed) << c.actions;
    EXPECT_EQ(ShownCategories(), c.shown) << c.actions;
    EXPECT_EQ(Map().GetR8(members::kMapAltitude), c.altitude) << c.actions;
    // The altitude is reset so that the next case can show its own zoom-out.
    Map().Put(members::kMapAltitude, Variant::R8(7));
  }
}

TEST_F(PlacesDialogTest, ListsEveryCategoryCheckedAsShownAndDoubleClicksToggleOne) {
  routewell::CShowHideDialog dialog(gis_);
  ASSERT_TRUE(dialog.Create());
  const PLATFORM_HWND list = dialog.GetDlgItem(2022);
  ASSERT_EQ(platform::ui::SendMessage(list, platform::ui::kLvmGetItemCount, 0, 0), 6);
  const auto checked = [list](int item) {
    const auto state =
        platform::ui::SendMessage(list, platform::ui::kLvmGetItemState,
                                  static_cast<uintptr_t>(item), platform::ui::kLvisStateImageMask);
    // The state image index sits in bits 12 and up, and an index of 2 means checked.
    return (state >> 12) == 2;
  };
  for (int item = 0; item < 6; ++item)
    EXPECT_EQ(checked(item), item < 4) << item;
  // The search starts at -1 and finds item 0, so the first item starts selected.
  EXPECT_EQ(platform::ui::SendMessage(list, platform::ui::kLvmGetNextItem,
                                      static_cast<uintptr_t>(-1), platform::ui::kLvniSelected),
            0);

  // Double clicks on the labels of Parks (checked now) and Restaurants (unchecked now).
  for (const int item : {4, 0}) {
    platform::gfx::Rect label{platform::ui::kLvirLabel, 0, 0, 0};
    platform::ui::SendMessage(list, platform::ui::kLvmGetItemRect, static_cast<uintptr_t>(item),
                              reinterpret_cast<intptr_t>(&label));
    // x is 4 pixels into the label and y is at its middle, packed as low and high 16 bits into one
    // message argument.
    const intptr_t point = (label.left + 4) | ((label.top + label.height() / 2) << 16);
    for (int click = 0; click < 2; ++click) {
      platform::ui::SendMessage(list, platform::ui::kWmLButtonDown, 1, point);
      platform::ui::SendMessage(list, platform::ui::kWmLButtonUp, 0, point);
    }
  }
  // Each double click toggled its item: Parks is now checked and Restaurants unchecked.
  EXPECT_TRUE(checked(4));
  EXPECT_FALSE(checked(0));
  // Sending the OK command applies the checks and marks the dialog changed.
  platform::ui::SendMessage(dialog.GetSafeHwnd(), platform::ui::kWmCommand, platform::kIdOk, 0);
  EXPECT_TRUE(dialog.changed());
  EXPECT_EQ(ShownCategories(), "Gas Stations, Hotels, Museums, Parks");
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace routewell_test
