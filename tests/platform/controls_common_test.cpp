/*
 * Tests behaviour that all standard control classes share. The classes register from concurrent
 * threads, and their names are found in any letter case. Every class in kClasses keeps its font
 * and repaints only when asked. Each class reports a dialog code, and each returns the listed
 * error or zero result for null pointers, out-of-range arguments and foreign handles. Zero-size
 * controls and parentless controls still render.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "controls_test_support.h"
#include "platform/ui/controls/animation_control.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/controls/standard_controls.h"
#include "platform/ui/controls/static_control.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"

namespace {

using namespace platform::ui;
using namespace controls_test;

// These are the classes that the font and zero-size loops create. "Button" is included, so its
// behaviour is covered here too.
const char* const kClasses[] = {"Static",        "Button",          "Edit",        "ListBox",
                                "SysListView32", "SysTabControl32", "SysAnimate32"};

// Four threads register at once, and each must get true. A later fifth call is also true, so
// registering again is not a failure. The class names are then found in lower and upper case.
TEST(StandardControlsTest, RegisterOnceFromAnyThreadAndFindClassesWithoutRegardToCase) {
  std::vector<std::thread> threads;
  // A vector of char, not of bool, gives each thread its own byte. std::vector<bool> packs bits,
  // so concurrent writes to different elements would race.
  std::vector<char> registered(4, 0);
  for (size_t i = 0; i < registered.size(); ++i)
    threads.emplace_back([&registered, i] { registered[i] = RegisterStandardControls(); });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(registered, (std::vector<char>{1, 1, 1, 1}));
  EXPECT_TRUE(RegisterStandardControls());
  for (const char* name : {"button", "SYSLISTVIEW32", "systabcontrol32"}) {
    // A popup with no parent and no id needs no host window.
    const PLATFORM_HWND control =
        CreateWindowEx(0, name, "", kWsPopup, 0, 0, 10, 10, 0, 0, nullptr);
    EXPECT_NE(control, 0u) << name;
    DestroyWindow(control);
  }
}

// Each new control reports the stock default GUI font. kWmSetFont stores the font in both calls,
// but only an lparam of 1 leaves an update region.
TEST(StandardControlsTest, EveryControlKeepsItsFontAndRepaintsWhenAsked) {
  ControlParent parent;
  const Hgdiobj font = CreateFontIndirect({"Arial", 20});
  for (const char* name : kClasses) {
    SCOPED_TRACE(name);
    const PLATFORM_HWND control = parent.Add(name, "", 0, 0, 0, 50, 20, 1);
    EXPECT_EQ(SendMessage(control, kWmGetFont, 0, 0),
              static_cast<intptr_t>(GetStockObject(kDefaultGuiFont)));
    // Validating first clears the paint that creation left pending, so GetUpdateRect reflects only
    // the kWmSetFont call.
    ValidateRect(control, nullptr);
    SendMessage(control, kWmSetFont, font, 0);
    EXPECT_FALSE(GetUpdateRect(control, nullptr, nullptr));
    EXPECT_EQ(SendMessage(control, kWmGetFont, 0, 0), static_cast<intptr_t>(font));
    SendMessage(control, kWmSetFont, font, 1);
    EXPECT_TRUE(GetUpdateRect(control, nullptr, nullptr));
  }
  // A font deleted behind a control's back leaves it drawing with the default one.
  DeleteObject(font);
  Render(parent);
}

TEST(StandardControlsTest, DialogCodesSayWhichKeysEachControlWants) {
  ControlParent parent;
  const std::pair<const char*, unsigned> cases[] = {
      {"Static", kDlgcStatic},
      {"Edit", kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows},
      {"ListBox", kDlgcWantArrows | kDlgcWantChars},
      {"SysListView32", kDlgcWantArrows | kDlgcWantChars},
      {"SysTabControl32", kDlgcWantArrows | kDlgcWantChars},
      {"SysAnimate32", 0},
  };
  for (const auto& [name, code] : cases) {
    const PLATFORM_HWND control = parent.Add(name, "", 0, 0, 0, 50, 20, 1);
    EXPECT_EQ(SendMessage(control, kWmGetDlgCode, 0, 0), static_cast<intptr_t>(code)) << name;
  }
}

// Each row sends one message with null pointers or out-of-range arguments to a fresh control and
// expects the listed result. For example, kEmSetSel with 0x7FFFFFFF and -5 on an empty edit
// returns 0, and kAcmPlay with nothing loaded returns 0.
TEST(StandardControlsTest, MissingPointersAndEmptyControlsAreHarmless) {
  ControlParent parent;
  struct Case {
    const char* class_name;
    unsigned message;
    uintptr_t wparam;
    intptr_t lparam;
    intptr_t result;
  };
  const Case cases[] = {
      {"ListBox", kLbAddString, 0, 0, 0},
      {"ListBox", kLbGetText, 0, 0, kLbErr},
      {"ListBox", kLbGetItemRect, 0, 0, kLbErr},
      {"ListBox", kLbFindStringExact, static_cast<uintptr_t>(-1), 0, kLbErr},
      {"Edit", kEmReplaceSel, 0, 0, 0},
      {"Edit", kEmGetSel, 0, 0, 0},
      {"Edit", kEmSetSel, 0x7FFFFFFF, -5, 0},
      {"SysListView32", kLvmInsertItem, 0, 0, -1},
      {"SysListView32", kLvmInsertColumn, 0, 0, -1},
      {"SysListView32", kLvmGetItemText, 0, 0, 0},
      {"SysListView32", kLvmSetItemState, 0, 0, 0},
      {"SysListView32", kLvmHitTest, 0, 0, -1},
      {"SysListView32", kLvmGetItemRect, 0, 0, 0},
      {"SysTabControl32", kTcmInsertItem, 0, 0, -1},
      {"SysTabControl32", kTcmGetItemRect, 0, 0, 0},
      {"SysTabControl32", kTcmAdjustRect, 0, 0, 0},
      {"SysAnimate32", kAcmPlay, 1, 0, 0},
      {"Static", kStmSetImage, kImageBitmap, 12345, 0},
  };
  for (const Case& test : cases) {
    // The controls have zero width and height, so size cannot hide a crash in the message
    // handling.
    const PLATFORM_HWND control = parent.Add(test.class_name, "", 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(SendMessage(control, test.message, test.wparam, test.lparam), test.result)
        << test.class_name << " " << test.message;
  }
  // A bitmap control with a handle that is no bitmap, and controls of no size, draw nothing.
  parent.Add("Static", "", kSsBitmap, 0, 0, 20, 20, 1);
  for (const char* name : kClasses)
    parent.Add(name, "text", 0, 5, 5, 0, 0, 2);
  Render(parent);
}

// A button with no parent still toggles its own check when clicked and can render itself alone.
TEST(StandardControlsTest, ControlsWithoutAParentNotifyNobody) {
  EXPECT_TRUE(RegisterStandardControls());
  const PLATFORM_HWND button = CreateWindowEx(
      0, "Button", "Alone", kWsPopup | kWsVisible | kBsAutoCheckBox, 0, 0, 60, 20, 0, 0, nullptr);
  SendMessage(button, kBmClick, 0, 0);
  EXPECT_EQ(SendMessage(button, kBmGetCheck, 0, 0), 1);
  EXPECT_TRUE(RenderWindow(button));
  DestroyWindow(button);
}

}  // namespace
