#include "platform/ui/controls/mouse_passthrough.h"

#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

bool IsMouseMessage(unsigned message) {
  switch (message) {
    case kWmMouseMove:
    case kWmLButtonDown:
    case kWmLButtonUp:
    case kWmLButtonDblClk:
    case kWmRButtonDown:
    case kWmRButtonUp:
      return true;
    default:
      return false;
  }
}

bool Covers(PLATFORM_HWND window, gfx::Point screen_point) {
  gfx::Rect rect;
  return IsWindowVisible(window) && GetWindowRect(window, &rect) &&
         RectContains(rect, screen_point);
}

// The sibling below 'window' at a screen point, or 0.
PLATFORM_HWND SiblingBeneath(PLATFORM_HWND window, gfx::Point screen_point) {
  for (PLATFORM_HWND sibling = GetWindow(window, kGwHwndNext); sibling != 0;
       sibling = GetWindow(sibling, kGwHwndNext)) {
    if (Covers(sibling, screen_point))
      return sibling;
  }
  return 0;
}

// The deepest visible descendant at a screen point, stopping above a disabled one.
PLATFORM_HWND DeepestAt(PLATFORM_HWND window, gfx::Point screen_point) {
  for (int depth = 0; depth < 256; ++depth) {
    gfx::Point point = screen_point;
    ScreenToClient(window, &point);
    const PLATFORM_HWND child = ChildWindowFromPointEx(window, point, kCwpSkipInvisible);
    if (child == 0 || child == window || !IsWindowEnabled(child))
      break;
    window = child;
  }
  return window;
}

}  // namespace

bool PassMouseMessageBeneath(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                             intptr_t lparam) {
  if (!IsMouseMessage(message))
    return false;
  gfx::Point point{GetXLparam(lparam), GetYLparam(lparam)};
  ClientToScreen(window, &point);
  const PLATFORM_HWND sibling = SiblingBeneath(window, point);
  // Without an enabled sibling there the parent gets the message, as input over a disabled
  // child goes to its parent; the parent is not searched again, which would find this window.
  const PLATFORM_HWND target =
      sibling != 0 && IsWindowEnabled(sibling) ? DeepestAt(sibling, point) : GetParent(window);
  if (target == 0 || !IsWindowEnabled(target))
    return true;
  ScreenToClient(target, &point);
  gfx::Rect client;
  GetClientRect(target, &client);
  if (RectContains(client, point))
    PostMessage(target, message, wparam, MakeLparam(point.x, point.y));
  return true;
}

}  // namespace platform::ui
