// Creating a registered control by class identifier: the classes root names the library, which
// is loaded and asked for the control.
#include <gtest/gtest.h>

#include "platform/com/control.h"
#include "platform/com/dispatch_driver.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "tests/support/test_support.h"

namespace platform::com {
namespace {

constexpr char kClassId[] = "{0A1B2C3D-0000-4000-8000-00000000C0DE}";

std::string Registration(const std::string& library) {
  return std::string("REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID\\") + kClassId +
         "\\InprocServer32]\n@=\"" + library + "\"\n\n[HKEY_CLASSES_ROOT\\CLSID\\" + kClassId +
         "\\ProgID]\n@=\"Test.Control.3\"\n\n[HKEY_CLASSES_ROOT\\Test.Control.3\\CLSID]\n@=\"" +
         kClassId + "\"\n";
}

PLATFORM_HWND MakeParent() {
  ui::WindowClass window_class;
  window_class.procedure = ui::DefWindowProc;
  window_class.class_name = "ControlParent";
  ui::RegisterClass(window_class);
  return ui::CreateWindowEx(0, "ControlParent", "", ui::kWsPopup, 0, 0, 100, 100, 0, 0, nullptr);
}

TEST(ControlTest, CreatesTheRegisteredControlAsAChildWindow) {
  test_support::ImportRegText(Registration(TEST_CONTROL_LIBRARY));
  EXPECT_EQ(ClassIdOfProgId("test.control.3"), kClassId);
  const PLATFORM_HWND parent = MakeParent();

  Control control;
  std::string error;
  ASSERT_EQ(CreateControl("{0a1b2c3d-0000-4000-8000-00000000c0de}", parent, 0, 0, 100, 100,
                          ui::kWsVisible, 0, &control, &error),
            kOk)
      << error;
  ASSERT_TRUE(control.object);
  EXPECT_EQ(ui::GetParent(control.window), parent);
  char title[64] = {};
  ui::GetWindowText(control.window, title, sizeof title);
  EXPECT_STREQ(title, "Test.Control.3");
  EXPECT_EQ(DispatchDriver(control.object).GetText(1), "{0a1b2c3d-0000-4000-8000-00000000c0de}");

  // A second control from the library already loaded.
  Control second;
  ASSERT_EQ(CreateControl(kClassId, parent, 0, 0, 10, 10, 0, 1, &second), kOk);
  EXPECT_NE(second.window, control.window);
}

TEST(ControlTest, ReportsWhyAControlCannotBeMade) {
  const PLATFORM_HWND parent = MakeParent();
  Control control;
  std::string error;
  EXPECT_EQ(CreateControl(kClassId, parent, 0, 0, 10, 10, 0, 0, &control, &error),
            kClassNotRegistered);
  EXPECT_NE(error.find("not registered"), std::string::npos);
  EXPECT_EQ(ClassIdOfProgId("Test.Control.3"), "");

  test_support::ImportRegText(Registration("/nonexistent/libnothing.so"));
  EXPECT_EQ(CreateControl(kClassId, parent, 0, 0, 10, 10, 0, 0, &control, &error),
            kLibraryNotFound);
  EXPECT_NE(error.find("/nonexistent/libnothing.so"), std::string::npos);

  // A library that loads but is no control library: the platform layer itself.
  test_support::ImportRegText(Registration(std::string(PRODUCT_LIBRARY_DIR) + "/libplatform.so"));
  EXPECT_EQ(CreateControl(kClassId, parent, 0, 0, 10, 10, 0, 0, &control, &error), kErrorInLibrary);
  EXPECT_FALSE(control.object);
  EXPECT_EQ(control.window, 0u);

  // The control's own failure: no parent window for its child.
  test_support::ImportRegText(Registration(TEST_CONTROL_LIBRARY));
  EXPECT_EQ(CreateControl(kClassId, 0, 0, 0, 10, 10, 0, 0, &control, &error), kFail);
  EXPECT_FALSE(control.object);
}

}  // namespace
}  // namespace platform::com
