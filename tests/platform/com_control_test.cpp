// Creating a registered control by class identifier: the classes root names the library, which
// is loaded and asked for the control.
#include <gtest/gtest.h>

#include "platform/com/control.h"
#include "platform/com/dispatch_driver.h"
#include "platform/ui/framework/control_container.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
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

// A parent window for controls, destroyed with its controls at the end of the test, so that
// what a control keeps for its window is freed.
class ParentWindow {
 public:
  ParentWindow() {
    ui::WindowClass window_class;
    window_class.procedure = ui::DefWindowProc;
    window_class.class_name = "ControlParent";
    ui::RegisterClass(window_class);
    handle_ =
        ui::CreateWindowEx(0, "ControlParent", "", ui::kWsPopup, 0, 0, 100, 100, 0, 0, nullptr);
  }
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;
  ~ParentWindow() { ui::DestroyWindow(handle_); }
  operator PLATFORM_HWND() const { return handle_; }

 private:
  PLATFORM_HWND handle_ = 0;
};

TEST(ControlTest, CreatesTheRegisteredControlAsAChildWindow) {
  test_support::ImportRegText(Registration(TEST_CONTROL_LIBRARY));
  EXPECT_EQ(ClassIdOfProgId("test.control.3"), kClassId);
  const ParentWindow parent;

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
  const ParentWindow parent;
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

// Containers of the framework: one per window that hosts controls, a site per control, and the
// control that is UI-active.
class ControlContainerTest : public testing::Test {
 protected:
  void SetUp() override { test_support::ImportRegText(Registration(TEST_CONTROL_LIBRARY)); }

  ui::COleControlSite* Make(PLATFORM_HWND parent, Control* control) {
    std::string error;
    ui::COleControlSite* const site =
        manager_.CreateControl(parent, kClassId, 0, 0, 50, 50, ui::kWsVisible, 0, control, &error);
    EXPECT_TRUE(site) << error;
    return site;
  }
  static void Click(const ui::COleControlSite* site) {
    ui::SendMessage(site->window(), ui::kWmLButtonDown, ui::kMkLButton, 0);
  }
  static bool ControlSaysActive(const Control& control) {
    return DispatchDriver(control.object).GetBool(2);
  }

  ui::COccManager manager_;
};

TEST_F(ControlContainerTest, TheActivatedControlIsRecordedAndTheOtherOneLeaves) {
  const ParentWindow parent;
  Control first_control, second_control;
  ui::COleControlSite* const first = Make(parent, &first_control);
  ui::COleControlSite* const second = Make(parent, &second_control);
  ASSERT_TRUE(first && second);
  ui::COleControlContainer& container = manager_.ContainerOf(parent);
  EXPECT_EQ(&first->container(), &container);
  EXPECT_EQ(container.ui_active_site(), nullptr);

  Click(first);
  EXPECT_EQ(container.ui_active_site(), first);
  EXPECT_TRUE(first->ui_active());
  EXPECT_TRUE(ControlSaysActive(first_control));

  Click(second);
  EXPECT_EQ(container.ui_active_site(), second);
  EXPECT_FALSE(ControlSaysActive(first_control));
  EXPECT_FALSE(first->ui_active());
  EXPECT_TRUE(ControlSaysActive(second_control));

  // The framework's container makes even the active control leave when it is clicked again,
  // while still recording it: the control and its container then disagree.
  Click(second);
  EXPECT_EQ(container.ui_active_site(), second);
  EXPECT_FALSE(ControlSaysActive(second_control));
}

TEST_F(ControlContainerTest, AContainerLivesWhileItsWindowHostsControls) {
  const ParentWindow parent;
  const ParentWindow other_parent;
  Control control, other_control;
  ui::COleControlSite* const site = Make(parent, &control);
  ui::COleControlSite* const other = Make(other_parent, &other_control);
  ASSERT_TRUE(site && other);
  EXPECT_NE(&site->container(), &other->container());
  Click(site);

  ui::DestroyWindow(site->window());
  manager_.ReleaseSite(site);
  // A new container for the window: the old one went with its last site.
  EXPECT_EQ(manager_.ContainerOf(parent).ui_active_site(), nullptr);
  EXPECT_FALSE(manager_.ContainerOf(parent).HasSites());
  EXPECT_TRUE(other->container().HasSites());

  // A control that cannot be made leaves no site behind.
  test_support::ImportRegText(Registration("/nonexistent/libnothing.so"));
  const ParentWindow third_parent;
  Control failed;
  std::string error;
  EXPECT_EQ(manager_.CreateControl(third_parent, kClassId, 0, 0, 5, 5, 0, 0, &failed, &error),
            nullptr);
  EXPECT_FALSE(manager_.ContainerOf(third_parent).HasSites());
}

}  // namespace
}  // namespace platform::com
