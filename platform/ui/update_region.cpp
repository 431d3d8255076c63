/*
 * Tracks each window's invalid client rectangle, and the set of windows needing paint, in the
 * window table under its lock. Invalidation marks a window and, unless it clips its children, the
 * visible children it overlaps, collecting the threads that own them. Those threads' queues are
 * woken only after the lock is released. FindPaintMessage lets a message loop pick the window for
 * a synthesised WM_PAINT, and ValidateRect clears the mark.
 */
#include "platform/ui/update_region.h"

#include <memory>
#include <set>

#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint_bookkeeping.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

void MarkInvalid(WindowTable& windows, WindowRecord& record, const gfx::Rect& area, bool erase,
                 std::set<uint32_t>& threads_to_wake) {
  // An area entirely outside the client area changes nothing and wakes no thread.
  const gfx::Rect clipped = IntersectRects(area, record.client_bounds());
  if (clipped.empty())
    return;
  // The update region is a single rectangle, so separate spots grow into their bounding box:
  // (0,0,10,10) and (50,50,60,60) give (0,0,60,60).
  record.update_rect = UnionRects(record.update_rect, clipped);
  // Once requested, erasing stays requested until validation clears it.
  record.erase_background = record.erase_background || erase;
  windows.needing_paint().insert(record.handle);
  threads_to_wake.insert(record.thread_id);
  if ((record.style & kWsClipChildren) != 0)
    return;
  for (const PLATFORM_HWND child : record.children) {
    WindowRecord& child_record = *windows.Find(child);
    if ((child_record.style & kWsVisible) == 0)
      continue;
    // child client_rect is in the parent's client coordinates, so the overlap is shifted into the
    // child's own. A child at (20,30) overlapping (25,35,40,50) receives (5,5,20,20).
    const gfx::Rect overlap = IntersectRects(clipped, child_record.client_rect);
    MarkInvalid(windows, child_record,
                OffsetRect(overlap, -child_record.client_rect.left, -child_record.client_rect.top),
                erase, threads_to_wake);
  }
}

// Wakes the message loops that now have WM_PAINT to deliver.
void Wake(const std::set<uint32_t>& threads) {
  for (const uint32_t thread_id : threads) {
    if (const std::shared_ptr<MessageQueue> queue = ThreadQueue(thread_id))
      queue->Wake();
  }
}

}  // namespace

bool InvalidateRect(PLATFORM_HWND window, const gfx::Rect* rect, bool erase) {
  std::set<uint32_t> threads_to_wake;
  {
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    // The desktop is never invalidated.
    if (record == nullptr || windows->IsDesktop(window))
      return false;
    MarkInvalid(*windows, *record, rect != nullptr ? *rect : record->client_bounds(), erase,
                threads_to_wake);
  }
  // Woken outside the lock, after every mark is in place, so a woken loop finds them all.
  Wake(threads_to_wake);
  return true;
}

void InvalidateWindowAndDescendants(PLATFORM_HWND window) {
  std::set<uint32_t> threads_to_wake;
  {
    LockedWindows windows;
    if (windows->Find(window) == nullptr || windows->IsDesktop(window))
      return;
    std::vector<PLATFORM_HWND> all = windows->Descendants(window);
    all.push_back(window);
    for (const PLATFORM_HWND handle : all) {
      WindowRecord& record = *windows->Find(handle);
      // Unlike InvalidateRect, this resets each window to its whole client area, ignores
      // WS_CLIPCHILDREN and visibility, and always asks for erasing. A zero-size client area is
      // not queued for painting.
      record.update_rect = record.client_bounds();
      record.erase_background = true;
      if (!record.update_rect.empty())
        windows->needing_paint().insert(handle);
      threads_to_wake.insert(record.thread_id);
    }
  }
  Wake(threads_to_wake);
}

bool ValidateRect(PLATFORM_HWND window, const gfx::Rect* rect) {
  LockedWindows windows;
  WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return false;
  // The union equals 'rect' only when 'rect' covers the whole update rectangle. With update
  // (0,0,60,60) and rect (0,0,30,60), everything stays invalid.
  if (rect == nullptr || UnionRects(*rect, record->update_rect) == *rect) {
    record->update_rect = {};
    record->erase_background = false;
    windows->needing_paint().erase(window);
  }
  return true;
}

bool GetUpdateRect(PLATFORM_HWND window, gfx::Rect* rect, bool* erase) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return false;
  if (rect != nullptr)
    *rect = record->update_rect;
  if (erase != nullptr)
    *erase = record->erase_background;
  // 'rect' and 'erase' are filled even when the result is false.
  return !record->update_rect.empty();
}

bool UpdateWindow(PLATFORM_HWND window) {
  bool needs_paint = false;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return false;
    // Decided under the lock, but the message is sent after the lock is released, since the window
    // procedure may call functions that take it.
    needs_paint = !record->update_rect.empty() && windows->IsVisible(*record);
  }
  // Sent directly, bypassing the queue; validation is left to the procedure, such as
  // DefWindowProc's WM_PAINT.
  if (needs_paint)
    SendMessage(window, kWmPaint, 0, 0);
  return true;
}

std::optional<Msg> FindPaintMessage(uint32_t thread_id, const MessageFilter& filter) {
  if (!filter.MatchesMessage(kWmPaint))
    return std::nullopt;
  LockedWindows windows;
  const WindowRecord* chosen = nullptr;
  int chosen_depth = 0;
  // Among the matching windows, the one with the smallest depth wins, so a parent is painted
  // before its children. At equal depth, the first found in needing_paint's order is kept.
  for (const PLATFORM_HWND handle : windows->needing_paint()) {
    const WindowRecord* record = windows->Find(handle);
    // Hidden windows stay in needing_paint and are considered again once they are visible.
    if (record == nullptr || record->thread_id != thread_id || !filter.MatchesWindow(handle) ||
        !windows->IsVisible(*record))
      continue;
    const int depth = windows->Depth(*record);
    if (chosen == nullptr || depth < chosen_depth) {
      chosen = record;
      chosen_depth = depth;
    }
  }
  if (chosen == nullptr)
    return std::nullopt;
  Msg msg;
  msg.hwnd = chosen->handle;
  msg.message = kWmPaint;
  // Paint messages are built on demand, so they carry the current tick and cursor position, not
  // those at invalidation.
  msg.time = static_cast<uint32_t>(TickCount());
  msg.pt = windows->input.cursor;
  return msg;
}

}  // namespace platform::ui
