/*
 * Translates points between window client coordinates and the screen, and finds the window under a
 * point. Every conversion goes through Delta, which reads both client origins under one
 * LockedWindows lock and subtracts them in 64-bit arithmetic saturated to int, so callers only add
 * the resulting offset. The hit tests check a window's children in list order, take the first
 * visible one containing the point, and then descend into it. WindowFromPoint takes the lock
 * itself, while WindowAt works on a table the caller already holds.
 */
#include "platform/ui/window_coordinates.h"

#include <optional>

#include "platform/ui/hit_testing.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// The client origin of a window in screen coordinates; window 0 means the screen itself.
std::optional<gfx::Point> OriginOf(WindowTable& windows, PLATFORM_HWND window) {
  // Handle 0 stands for the screen, whose origin is (0, 0), so Delta(w, 0) is w's own client
  // origin.
  if (window == 0)
    return gfx::Point{};
  const WindowRecord* record = windows.Find(window);
  // An unknown handle yields nullopt, which every caller turns into failure.
  if (record == nullptr)
    return std::nullopt;
  return windows.ClientOrigin(*record);
}

// The offset from one window's client coordinates to another's.
std::optional<gfx::Point> Delta(PLATFORM_HWND from, PLATFORM_HWND to) {
  // Both origins are read under one lock, so the pair comes from a single state of the table.
  LockedWindows windows;
  const std::optional<gfx::Point> from_origin = OriginOf(*windows, from);
  const std::optional<gfx::Point> to_origin = OriginOf(*windows, to);
  if (!from_origin || !to_origin)
    return std::nullopt;
  // Widening to int64_t keeps the subtraction from overflowing; from.x = 2147483000 and to.x =
  // -1000 give 2147484000, which saturates to INT_MAX.
  return gfx::Point{SaturateToInt(int64_t{from_origin->x} - to_origin->x),
                    SaturateToInt(int64_t{from_origin->y} - to_origin->y)};
}

// True when the child is to be ignored: invisible under kCwpSkipInvisible, or disabled under
// kCwpSkipDisabled; with neither flag nothing is skipped.
bool IsSkipped(const WindowRecord& record, unsigned flags) {
  return ((flags & kCwpSkipInvisible) != 0 && (record.style & kWsVisible) == 0) ||
         ((flags & kCwpSkipDisabled) != 0 && (record.style & kWsDisabled) != 0);
}

}  // namespace

bool ClientToScreen(PLATFORM_HWND window, gfx::Point* point) {
  // Window 0 is rejected here even though Delta accepts it; otherwise the window's client origin
  // is added to the point.
  const std::optional<gfx::Point> delta = Delta(window, 0);
  if (point == nullptr || window == 0 || !delta)
    return false;
  *point = OffsetPoint(*point, delta->x, delta->y);
  return true;
}

bool ScreenToClient(PLATFORM_HWND window, gfx::Point* point) {
  // The reverse offset is screen origin minus client origin; a client origin of (100, 50) maps
  // screen point (130, 70) to (30, 20).
  const std::optional<gfx::Point> delta = Delta(0, window);
  if (point == nullptr || window == 0 || !delta)
    return false;
  *point = OffsetPoint(*point, delta->x, delta->y);
  return true;
}

int MapWindowPoints(PLATFORM_HWND from, PLATFORM_HWND to, gfx::Point* points, unsigned count) {
  const std::optional<gfx::Point> delta = Delta(from, to);
  // A null array is accepted when count is 0, so the call can serve just to fetch the offset.
  if (!delta || (points == nullptr && count != 0))
    return 0;
  for (unsigned i = 0; i < count; ++i)
    points[i] = OffsetPoint(points[i], delta->x, delta->y);
  // The offset comes back packed by MakeLparam, with x in the low 16 bits and y in the high 16
  // bits, then narrowed to int.
  return static_cast<int>(MakeLparam(delta->x, delta->y));
}

int MapWindowPoints(PLATFORM_HWND from, PLATFORM_HWND to, gfx::Rect* rect) {
  const std::optional<gfx::Point> delta = Delta(from, to);
  if (!delta || rect == nullptr)
    return 0;
  *rect = OffsetRect(*rect, delta->x, delta->y);
  return static_cast<int>(MakeLparam(delta->x, delta->y));
}

PLATFORM_HWND WindowFromPoint(gfx::Point screen_point) {
  LockedWindows windows;
  return WindowAt(*windows, screen_point);
}

// The first phase picks the first visible top-level window whose outer rectangle holds the point.
// The second phase descends while the current window is enabled and the point lies in its client
// area.
PLATFORM_HWND WindowAt(WindowTable& windows, gfx::Point screen_point) {
  const WindowRecord* found = nullptr;
  for (const PLATFORM_HWND top_level : windows.desktop().children) {
    const WindowRecord* record = windows.Find(top_level);
    if ((record->style & kWsVisible) != 0 && RectContains(record->window_rect, screen_point)) {
      found = record;
      break;
    }
  }
  // Nothing inside a disabled window takes input, so the search ends there.
  while (found != nullptr && (found->style & kWsDisabled) == 0) {
    const gfx::Point origin = windows.ClientOrigin(*found);
    // Children's window_rect is in the parent's client coordinates, so the point is rebased on the
    // current window's client origin before the children are tested.
    const gfx::Point point = RelativeTo(screen_point, origin);
    // A point on the frame or caption keeps the current window as the answer.
    if (!RectContains(found->client_bounds(), point))
      break;
    const WindowRecord* deeper = nullptr;
    for (const PLATFORM_HWND child : found->children) {
      const WindowRecord* record = windows.Find(child);
      if ((record->style & kWsVisible) != 0 && RectContains(record->window_rect, point)) {
        deeper = record;
        break;
      }
    }
    // A disabled child ends the search at its parent, and a point that lies in no child leaves the
    // current window as the answer.
    if (deeper == nullptr || (deeper->style & kWsDisabled) != 0)
      break;
    found = deeper;
  }
  return found != nullptr ? found->handle : 0;
}

PLATFORM_HWND ChildWindowFromPointEx(PLATFORM_HWND parent, gfx::Point point, unsigned flags) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(parent);
  // The point is in the parent's client coordinates, the same space as client_bounds and the
  // children's window_rect.
  if (record == nullptr || !RectContains(record->client_bounds(), point))
    return 0;
  for (const PLATFORM_HWND child : record->children) {
    const WindowRecord* child_record = windows->Find(child);
    if (!IsSkipped(*child_record, flags) && RectContains(child_record->window_rect, point))
      return child;
  }
  // Inside the client area but over no eligible child, the result is the parent itself.
  return parent;
}

PLATFORM_HWND ChildWindowFromPoint(PLATFORM_HWND parent, gfx::Point point) {
  return ChildWindowFromPointEx(parent, point, kCwpAll);
}

}  // namespace platform::ui
