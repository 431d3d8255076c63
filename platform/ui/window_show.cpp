/*
 * Implements ShowWindow by mapping each command to a ShowPlan that holds a target placement and
 * whether to activate. EnterPlacement switches the minimise and maximise style bits and picks the
 * matching rectangle under the lock. SetWindowPos then shows the window without activating it, and
 * activation follows separately. Hiding sends WM_SHOWWINDOW with 0, hides through SetWindowPos,
 * and moves focus from inside a hidden child to its parent.
 */
#include <optional>

#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/min_max_info.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

enum class Placement { kNormal, kMinimized, kMaximized };

struct ShowPlan {
  std::optional<Placement> placement;  // none: keep the current one
  bool activate = false;
};

std::optional<ShowPlan> PlanFor(int command) {
  switch (command) {
    case kSwShowMinimized:
    case kSwMinimize:
    case kSwShowMinNoActive:
    case kSwForceMinimize:
      // Every minimise variant leaves activation alone, kSwShowMinimized included.
      return ShowPlan{Placement::kMinimized, false};
    case kSwShowMaximized:
      return ShowPlan{Placement::kMaximized, true};
    case kSwShowNormal:
    case kSwRestore:
    case kSwShowDefault:
      return ShowPlan{Placement::kNormal, true};
    case kSwShowNoActivate:
      return ShowPlan{Placement::kNormal, false};
    case kSwShow:
      return ShowPlan{std::nullopt, true};
    case kSwShowNa:
      return ShowPlan{std::nullopt, false};
    default:
      // An unknown command makes ShowWindow fail without sending any message.
      return std::nullopt;
  }
}

Placement CurrentPlacement(uint32_t style) {
  if ((style & kWsMinimize) != 0)
    return Placement::kMinimized;
  if ((style & kWsMaximize) != 0)
    return Placement::kMaximized;
  return Placement::kNormal;
}

// Switches the window's placement state and returns the rectangle it takes.
std::optional<gfx::Rect> EnterPlacement(PLATFORM_HWND window, Placement placement) {
  // QueryMinMaxInfo runs before the lock is taken, and only when maximising.
  const MinMaxInfo info =
      placement == Placement::kMaximized ? QueryMinMaxInfo(window) : MinMaxInfo{};
  LockedWindows windows;
  WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return std::nullopt;
  // The current rectangle is saved only when leaving the normal placement, so going from maximised
  // to minimised keeps the earlier normal one.
  if (CurrentPlacement(record->style) == Placement::kNormal)
    record->normal_rect = record->window_rect;
  record->style &= ~(kWsMinimize | kWsMaximize);
  switch (placement) {
    case Placement::kNormal:
      return record->normal_rect;
    case Placement::kMaximized: {
      record->style |= kWsMaximize;
      // The procedure may have filled in anything; keep it within the coordinate range.
      const int x = ClampCoordinate(info.max_position.x);
      const int y = ClampCoordinate(info.max_position.y);
      // The maximised rectangle is max_position plus max_size, each clamped.
      return gfx::Rect{x, y, x + ClampExtent(info.max_size.x), y + ClampExtent(info.max_size.y)};
    }
    case Placement::kMinimized: {
      record->style |= kWsMinimize;
      const int width = GetSystemMetrics(kSmCxMinimized);
      const int height = GetSystemMetrics(kSmCyMinimized);
      if (!record->is_child())
        return gfx::Rect{-32000, -32000, -32000 + width, -32000 + height};
      const WindowRecord* parent = windows->Find(record->parent);
      // A minimised child sits at the bottom-left of its parent's client area: a 300-high client
      // and a 30-high icon give top 270. Without a parent the top is 0.
      const int bottom = parent != nullptr ? parent->client_size().cy : height;
      return gfx::Rect{0, bottom - height, width, bottom};
    }
  }
  return std::nullopt;
}

void Hide(PLATFORM_HWND window) {
  SendMessage(window, kWmShowWindow, 0, 0);
  SetWindowPos(window, 0, 0, 0, 0, 0,
               kSwpHideWindow | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
  PLATFORM_HWND parent = 0;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    // Only a child hands focus to its parent here, and only when the focus lies within it.
    if (record != nullptr && record->is_child() && windows->IsWithin(window, windows->input.focus))
      parent = record->parent;
  }
  if (parent != 0)
    SetFocus(parent);
}

}  // namespace

bool ShowWindow(PLATFORM_HWND window, int command) {
  bool was_visible = false;
  bool child = false;
  Placement current = Placement::kNormal;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return false;
    was_visible = (record->style & kWsVisible) != 0;
    child = record->is_child();
    current = CurrentPlacement(record->style);
  }
  if (command == kSwHide) {
    if (was_visible)
      Hide(window);
    // Returns the previous visibility, so hiding an already hidden window returns false and sends
    // nothing.
    return was_visible;
  }
  const std::optional<ShowPlan> plan = PlanFor(command);
  if (!plan)
    return false;
  // WM_SHOWWINDOW with 1 goes out only when the window was hidden.
  if (!was_visible)
    SendMessage(window, kWmShowWindow, 1, 0);
  constexpr unsigned kShow = kSwpShowWindow | kSwpNoZOrder | kSwpNoActivate;
  std::optional<gfx::Rect> rect;
  // A target equal to the current placement, or a command without one such as kSwShow, leaves the
  // rectangle alone.
  if (plan->placement && *plan->placement != current)
    rect = EnterPlacement(window, *plan->placement);
  // kSwpFrameChanged makes Apply recompute the client area from the new style bits, even when the
  // size is unchanged.
  if (rect)
    SetWindowPos(window, 0, rect->left, rect->top, rect->width(), rect->height(),
                 kShow | kSwpFrameChanged);
  else
    SetWindowPos(window, 0, 0, 0, 0, 0, kShow | kSwpNoMove | kSwpNoSize);
  // SetWindowPos was told kSwpNoActivate, so activation happens here, only for top-level windows
  // that still exist after the messages.
  if (plan->activate && !child && IsWindow(window))
    SetActiveWindow(window);
  return was_visible;
}

bool IsWindowVisible(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr && windows->IsVisible(*record);
}

bool IsIconic(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr && (record->style & kWsMinimize) != 0;
}

bool IsZoomed(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr && (record->style & kWsMaximize) != 0;
}

}  // namespace platform::ui
