/*
 * Implements SetWindowPos in stages. It validates and completes the request under the lock, then
 * sends WM_WINDOWPOSCHANGING with a WindowPos the procedure may edit. Apply then commits the
 * placement in one locked step, Repaint follows, and WM_WINDOWPOSCHANGED goes out with the flags
 * Apply refined, before activation is handled. Apply records what changed in an Applied value,
 * from which Repaint invalidates the window and its parent.
 */
#include <algorithm>
#include <optional>

#include "platform/ui/activation.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint_bookkeeping.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// All three bits together mean no move, no resize and no restacking.
constexpr unsigned kNoChangeAtAll = kSwpNoMove | kSwpNoSize | kSwpNoZOrder;

bool IsValidInsertAfter(WindowTable& windows, const WindowRecord& record,
                        PLATFORM_HWND insert_after) {
  if (insert_after == kHwndTop || insert_after == kHwndBottom)
    return true;
  const WindowRecord* after = windows.Find(insert_after);
  // A valid sibling shares the window's parent; a handle that names no window is refused.
  return after != nullptr && after->parent == record.parent;
}

// What applying a placement changed, for the messages and repainting that follow.
struct Applied {
  WindowPos final_pos;
  bool shown = false;
  bool hidden = false;
  bool resized = false;
  bool moved = false;
  PLATFORM_HWND parent = 0;  // 0 for top-level windows
  gfx::Rect parent_area;     // the child's old and new place, in its parent's client area
};

std::optional<Applied> Apply(const WindowPos& pos) {
  LockedWindows windows;
  WindowRecord* record = windows->Find(pos.hwnd);
  if (record == nullptr)
    return std::nullopt;
  unsigned flags = pos.flags;
  const gfx::Rect old_window = record->window_rect;
  const gfx::Rect old_client = record->client_rect;
  const bool was_visible = windows->IsVisible(*record);

  // Without kSwpNoMove the origin comes from pos, clamped. The far edges follow the new origin, so
  // a move alone keeps the width.
  gfx::Rect rect = old_window;
  if ((flags & kSwpNoMove) == 0) {
    rect.left = ClampCoordinate(pos.x);
    rect.top = ClampCoordinate(pos.y);
  }
  const int width = (flags & kSwpNoSize) != 0 ? old_window.width() : ClampExtent(pos.cx);
  const int height = (flags & kSwpNoSize) != 0 ? old_window.height() : ClampExtent(pos.cy);
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  record->window_rect = rect;

  // Validity is checked again because WM_WINDOWPOSCHANGING may have changed insert_after; an
  // invalid value is ignored here rather than failing the call.
  if ((flags & kSwpNoZOrder) == 0 && IsValidInsertAfter(*windows, *record, pos.insert_after))
    windows->Restack(*record, pos.insert_after);
  // When both show and hide flags are set, show wins.
  if ((flags & kSwpShowWindow) != 0)
    record->style |= kWsVisible;
  else if ((flags & kSwpHideWindow) != 0)
    record->style &= ~kWsVisible;

  const bool resized = rect.width() != old_window.width() || rect.height() != old_window.height();
  // A new size or kSwpFrameChanged recomputes the client area from the styles; otherwise it shifts
  // with the window, so moving left from 10 to 40 moves the client area 30 to the right.
  if (resized || (flags & kSwpFrameChanged) != 0)
    record->client_rect =
        ClientRectWithin(rect, record->style, record->ex_style, record->has_menu());
  else
    record->client_rect =
        OffsetRect(old_client, rect.left - old_window.left, rect.top - old_window.top);
  // normal_rect follows the placement only while the window is neither minimised nor maximised,
  // keeping the restored rectangle intact.
  if ((record->style & (kWsMinimize | kWsMaximize)) == 0)
    record->normal_rect = rect;

  const gfx::Rect& client = record->client_rect;
  // Flags are refined to what actually changed, so WM_WINDOWPOSCHANGED can carry kSwpNoMove or
  // kSwpNoSize that the caller did not pass.
  if (rect.left == old_window.left && rect.top == old_window.top)
    flags |= kSwpNoMove;
  if (!resized)
    flags |= kSwpNoSize;
  if (client.left == old_client.left && client.top == old_client.top)
    flags |= kSwpNoClientMove;
  if (client.width() == old_client.width() && client.height() == old_client.height())
    flags |= kSwpNoClientSize;

  Applied applied;
  applied.final_pos = {pos.hwnd,     pos.insert_after, rect.left, rect.top,
                       rect.width(), rect.height(),    flags};
  const bool visible = windows->IsVisible(*record);
  applied.shown = visible && !was_visible;
  // hidden follows the requested flag, even for a window that was already hidden.
  applied.hidden = (pos.flags & kSwpHideWindow) != 0;
  applied.resized = visible && resized;
  applied.moved = (flags & kSwpNoMove) == 0;
  if (record->is_child() && !windows->IsDesktop(record->parent)) {
    applied.parent = record->parent;
    // The parent repaints the union of the old and new spots that were visible; an invisible state
    // contributes an empty rectangle.
    applied.parent_area =
        UnionRects(was_visible ? old_window : gfx::Rect{}, visible ? rect : gfx::Rect{});
  }
  return applied;
}

void Repaint(const Applied& applied) {
  if ((applied.final_pos.flags & kSwpNoRedraw) != 0)
    return;
  const PLATFORM_HWND window = applied.final_pos.hwnd;
  // A newly shown window repaints with all its descendants, while a resized one repaints only
  // itself.
  if (applied.shown)
    InvalidateWindowAndDescendants(window);
  else if (applied.resized)
    InvalidateRect(window, nullptr, true);
  if (applied.parent != 0 && !applied.parent_area.empty() &&
      (applied.shown || applied.hidden || applied.resized || applied.moved))
    InvalidateRect(applied.parent, &applied.parent_area, true);
}

}  // namespace

bool SetWindowPos(PLATFORM_HWND window, PLATFORM_HWND insert_after, int x, int y, int cx, int cy,
                  unsigned flags) {
  // Negative sizes become 0 before anything else.
  WindowPos pos{window, insert_after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  bool top_level = false;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return false;
    if ((flags & kSwpNoZOrder) == 0 && !IsValidInsertAfter(*windows, *record, insert_after))
      return false;
    // Under kSwpNoMove or kSwpNoSize the current values are filled in, so both messages see the
    // whole placement.
    if ((flags & kSwpNoMove) != 0) {
      pos.x = record->window_rect.left;
      pos.y = record->window_rect.top;
    }
    if ((flags & kSwpNoSize) != 0) {
      pos.cx = record->window_rect.width();
      pos.cy = record->window_rect.height();
    }
    top_level = !record->is_child();
  }
  // A request that changes nothing returns true without sending any message.
  if ((flags & kNoChangeAtAll) == kNoChangeAtAll &&
      (flags & (kSwpShowWindow | kSwpHideWindow | kSwpFrameChanged)) == 0)
    return true;
  if ((flags & kSwpNoSendChanging) == 0)
    SendMessage(window, kWmWindowPosChanging, 0, reinterpret_cast<intptr_t>(&pos));
  // Apply looks the window up again and fails if it no longer exists after WM_WINDOWPOSCHANGING.
  std::optional<Applied> applied = Apply(pos);
  if (!applied)
    return false;
  Repaint(*applied);
  // The message receives final_pos rather than pos, so it carries the clamped values and refined
  // flags.
  SendMessage(window, kWmWindowPosChanged, 0, reinterpret_cast<intptr_t>(&applied->final_pos));
  if (applied->hidden)
    PassActivationFrom(window);
  // Activation is given only to a visible top-level window that is not already active.
  if ((flags & kSwpNoActivate) == 0 && top_level && IsWindowVisible(window) &&
      GetActiveWindow() != window)
    SetActiveWindow(window);
  return true;
}

bool MoveWindow(PLATFORM_HWND window, int x, int y, int width, int height, bool repaint) {
  return SetWindowPos(window, 0, x, y, width, height,
                      kSwpNoZOrder | kSwpNoActivate | (repaint ? 0 : kSwpNoRedraw));
}

bool GetWindowRect(PLATFORM_HWND window, gfx::Rect* rect) {
  if (rect == nullptr)
    return false;
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return false;
  const WindowRecord* parent = windows->Find(record->parent);
  // window_rect is stored in the parent's client coordinates, and adding the parent's client
  // origin gives screen coordinates; a parent that cannot be found counts as origin (0, 0).
  const gfx::Point origin = parent != nullptr ? windows->ClientOrigin(*parent) : gfx::Point{};
  *rect = OffsetRect(record->window_rect, origin.x, origin.y);
  return true;
}

bool GetClientRect(PLATFORM_HWND window, gfx::Rect* rect) {
  if (rect == nullptr)
    return false;
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return false;
  *rect = record->client_bounds();
  return true;
}

}  // namespace platform::ui
