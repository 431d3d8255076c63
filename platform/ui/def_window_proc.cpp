/*
 * Gives the default answers for window messages: stored window text, closing, focus on activation,
 * size limits while a window moves, the WM_MOVE and WM_SIZE that follow, painting, cursors and
 * capture. The helpers read and write the window table only inside a LockedWindows scope and
 * return copies, so the table is not held while further messages are sent. Messages without a case
 * return 0.
 */
#include <algorithm>
#include <string>

#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/min_max_info.h"
#include "platform/ui/text_buffer.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_table.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

void StoreText(PLATFORM_HWND window, const char* text) {
  LockedWindows windows;
  // A null text is stored as empty; an unknown window is ignored.
  if (WindowRecord* record = windows->Find(window))
    record->text = text != nullptr ? text : "";
}

std::string StoredText(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr ? record->text : std::string();
}

// 0 for an unknown window, so none of the style checks below match it.
uint32_t StyleOf(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr ? record->style : 0;
}

void HoldWithinTrackingSizes(PLATFORM_HWND window, WindowPos& pos) {
  const uint32_t style = StyleOf(window);
  if ((pos.flags & kSwpNoSize) != 0 || (style & kWsMinimize) != 0 || !HasTrackingLimits(style))
    return;
  const MinMaxInfo info = QueryMinMaxInfo(window);
  // Each size is clamped to the maximum first and then raised to the minimum. Example: with limits
  // of 100 to 800, a cx of 50 becomes 100 and a cx of 900 becomes 800.
  pos.cx = std::max(std::min(pos.cx, info.max_track_size.x), info.min_track_size.x);
  pos.cy = std::max(std::min(pos.cy, info.max_track_size.y), info.min_track_size.y);
}

void SendMoveAndSize(PLATFORM_HWND window, const WindowPos& pos) {
  gfx::Rect client;
  uint32_t style = 0;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return;
    client = record->client_rect;
    style = record->style;
  }
  if ((pos.flags & kSwpNoClientMove) == 0)
    SendMessage(window, kWmMove, 0, MakeLparam(client.left, client.top));
  if ((pos.flags & kSwpNoClientSize) == 0) {
    // The WM_SIZE kind follows the style bits, with minimized taking precedence over maximized.
    const uintptr_t kind = (style & kWsMinimize) != 0   ? kSizeMinimized
                           : (style & kWsMaximize) != 0 ? kSizeMaximized
                                                        : kSizeRestored;
    SendMessage(window, kWmSize, kind, MakeLparam(client.width(), client.height()));
  }
}

}  // namespace

intptr_t DefWindowProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kWmNcCreate: {
      const auto* create = reinterpret_cast<const CreateStruct*>(lparam);
      if (create != nullptr && create->name != nullptr)
        StoreText(window, create->name);
      // Non-zero lets creation go on.
      return 1;
    }
    case kWmSetText:
      StoreText(window, reinterpret_cast<const char*>(lparam));
      return 1;
    case kWmGetText:
      return CopyToBuffer(StoredText(window), reinterpret_cast<char*>(lparam),
                          static_cast<intptr_t>(std::min<uintptr_t>(wparam, INTPTR_MAX)));
    case kWmGetTextLength:
      return static_cast<intptr_t>(StoredText(window).size());
    case kWmClose:
      DestroyWindow(window);
      return 0;
    case kWmActivate:
      // Focus moves to the window only when it is being activated and the high word is zero.
      if (LoWord(wparam) != kWaInactive && HiWord(wparam) == 0)
        SetFocus(window);
      return 0;
    case kWmWindowPosChanging:
      if (lparam != 0)
        HoldWithinTrackingSizes(window, *reinterpret_cast<WindowPos*>(lparam));
      return 0;
    case kWmWindowPosChanged:
      if (lparam != 0)
        SendMoveAndSize(window, *reinterpret_cast<const WindowPos*>(lparam));
      return 0;
    case kWmPaint:
      // Marks the whole window valid, so a procedure that leaves painting to this default still
      // clears its update region.
      ValidateRect(window, nullptr);
      return 0;
    case kWmSetCursor: {
      // A child's parent chooses first; then the arrow (no class has a cursor of its own).
      const PLATFORM_HWND parent = (StyleOf(window) & kWsChild) != 0 ? GetParent(window) : 0;
      if (parent != 0 && SendMessage(parent, kWmSetCursor, wparam, lparam) != 0)
        return 1;
      SetCursor(LoadCursor(kIdcArrow));
      // The arrow is set in either case, but the answer is 1 only over the client area.
      return LoWord(static_cast<uintptr_t>(lparam)) == kHtClient ? 1 : 0;
    }
    case kWmCancelMode:
      if (GetCapture() == window)
        ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}

intptr_t CallWindowProc(WindowProc procedure, PLATFORM_HWND window, unsigned message,
                        uintptr_t wparam, intptr_t lparam) {
  // A null procedure gives 0.
  return procedure != nullptr ? procedure(window, message, wparam, lparam) : 0;
}

}  // namespace platform::ui
