/*
 * Makes the control's window and the bar holding the Standard toolbar, and keeps that bar in step
 * with the user's registry layout. RegisterClasses registers the three window classes once per
 * process. CreateControlWindow then makes the child window, stores the control's settings in its
 * user data for ControlProcedure, and lays the bars out. LayOutBars asks StandardToolbarInLayout
 * whether the layout keeps the toolbar, then adds the bar or destroys it to match. It can be
 * called again at any time; reading the control's caption does so.
 */
#include "outside/engine/control_window.h"

#include <string>
#include <string_view>

#include "outside/engine/engine_state.h"
#include "outside/engine/stop_drag.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/standard_controls.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace engine {

namespace {

constexpr char kControlClass[] = "MapPointControlWindow";
constexpr char kBarClass[] = "AfxControlBar70";
constexpr char kToolbarClass[] = "ToolbarWindow32";
// The BarID that a registry layout records for the Standard toolbar, also used as the toolbar
// window's child identifier.
constexpr uint32_t kStandardBarId = 0x1392;
// Bar height in pixels; the toolbar sits 2 pixels inside the bar on each side, so it is 22 pixels
// high.
constexpr int kBarHeight = 26;
// One button per caption, placed left to right in this order.
constexpr const char* kButtons[] = {"New", "Open", "Save", "Print", "Copy", "Find", "Route"};

// The procedure for the bar and toolbar classes: default handling only.
intptr_t PlainProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  return platform::ui::DefWindowProc(window, message, wparam, lparam);
}

// The control's window carries its control's settings (in its user data) for the mouse.
intptr_t ControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                          intptr_t lparam) {
  // User data stays 0 until CreateControlWindow sets it, so messages sent during creation fall
  // through to default handling. Activation gets the first chance at a message, then the stop
  // drag.
  auto* control = reinterpret_cast<ControlSettings*>(
      platform::ui::GetWindowLongPtr(window, platform::ui::kGwlpUserData));
  if (control && control->activation.HandleMessage(message))
    return 0;
  if (control && HandleStopDrag(*control, window, message, lparam))
    return 0;
  return platform::ui::DefWindowProc(window, message, wparam, lparam);
}

void RegisterClasses() {
  // A function-local static initializer runs only once even when several controls are created. The
  // standard controls are registered first so that the "Button" class used for toolbar buttons
  // exists.
  static const bool registered = [] {
    platform::ui::RegisterStandardControls();
    for (const char* name : {kControlClass, kBarClass, kToolbarClass}) {
      platform::ui::WindowClass window_class;
      window_class.procedure =
          std::string_view(name) == kControlClass ? ControlProcedure : PlainProcedure;
      window_class.class_name = name;
      platform::ui::RegisterClass(window_class);
    }
    return true;
  }();
  (void)registered;
}

// Returns the fallback when the value is missing, cannot be read, or is not a DWORD.
uint32_t ReadDword(platform::registry::Hkey key, const char* name, uint32_t fallback) {
  uint32_t value = 0;
  uint32_t size = sizeof value;
  uint32_t type = 0;
  if (platform::registry::QueryValue(key, name, &type, reinterpret_cast<uint8_t*>(&value), &size) !=
          platform::registry::kSuccess ||
      type != platform::registry::kDword) {
    return fallback;
  }
  return value;
}

// A missing Summary key means the built-in layout, so the toolbar is shown. A Summary without a
// readable Bars value counts as zero bars and hides the toolbar. Bar keys are checked from Bar0 up
// to Bars - 1, never more than 64; a bar key that will not open is skipped.
bool StandardToolbarInLayout(int32_t version) {
  const std::string base =
      "Software\\Microsoft\\MapPoint\\" + std::to_string(version) + ".0\\ToolBars-";
  platform::registry::ScopedKey summary;
  if (platform::registry::OpenKey(platform::registry::kCurrentUser, base + "Summary",
                                  platform::registry::kKeyRead,
                                  summary.out()) != platform::registry::kSuccess) {
    return true;  // no layout kept: the built-in one, with every bar
  }
  const uint32_t bars = ReadDword(summary.get(), "Bars", 0);
  for (uint32_t index = 0; index < bars && index < 64; ++index) {
    platform::registry::ScopedKey bar;
    if (platform::registry::OpenKey(
            platform::registry::kCurrentUser, base + "Bar" + std::to_string(index),
            platform::registry::kKeyRead, bar.out()) == platform::registry::kSuccess &&
        ReadDword(bar.get(), "BarID", 0) == kStandardBarId) {
      return true;
    }
  }
  return false;
}

}  // namespace

PLATFORM_HWND CreateControlWindow(ControlSettings& control, PLATFORM_HWND parent, int x, int y,
                                  int width, int height, uint32_t style, uint32_t id) {
  RegisterClasses();
  // The child style is always added to the caller's style.
  const PLATFORM_HWND window =
      platform::ui::CreateWindowEx(0, kControlClass, "", style | platform::ui::kWsChild, x, y,
                                   width, height, parent, id, nullptr);
  if (window != 0) {
    // The window keeps only a raw pointer. The settings must outlive it, which the control
    // object's destructor ensures by destroying the window first.
    platform::ui::SetWindowLongPtr(window, platform::ui::kGwlpUserData,
                                   reinterpret_cast<intptr_t>(&control));
    LayOutBars(window, control.version);
  }
  return window;
}

// Never rebuilds an existing bar: repeated calls only add a missing bar or remove an unwanted one.
void LayOutBars(PLATFORM_HWND control_window, int32_t version) {
  const bool wanted = StandardToolbarInLayout(version);
  // Only the first child of the bar class is looked at.
  const PLATFORM_HWND bar = platform::ui::FindWindowEx(control_window, 0, kBarClass, nullptr);
  if (!wanted) {
    if (bar != 0)
      platform::ui::DestroyWindow(bar);
    return;
  }
  if (bar != 0)
    return;
  using platform::ui::kWsChild;
  using platform::ui::kWsVisible;
  const PLATFORM_HWND new_bar =
      platform::ui::CreateWindowEx(0, kBarClass, "", kWsChild | kWsVisible, 0, 0, 600, kBarHeight,
                                   control_window, 0xE81B, nullptr);
  const PLATFORM_HWND toolbar =
      platform::ui::CreateWindowEx(0, kToolbarClass, "Standard", kWsChild | kWsVisible, 2, 2, 596,
                                   kBarHeight - 4, new_bar, kStandardBarId, nullptr);
  // Buttons are 23 pixels wide at 24-pixel steps (left edges 0, 24, … 144). Their identifiers run
  // consecutively from 0xE100 in caption order, so "Route", the seventh, gets 0xE106.
  int left = 0;
  uint32_t command = 0xE100;
  for (const char* caption : kButtons) {
    platform::ui::CreateWindowEx(0, "Button", caption, kWsChild | kWsVisible, left, 0, 23, 22,
                                 toolbar, command++, nullptr);
    left += 24;
  }
}

}  // namespace engine
