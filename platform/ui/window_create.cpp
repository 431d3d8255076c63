/*
 * Creates windows in three stages. It resolves the requested placement, builds and links a
 * WindowRecord, then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that order, followed by
 * WM_PARENTNOTIFY and showing. Each LockedWindows block is short and ends before any SendMessage.
 * The record starts hidden, and a requested WS_VISIBLE takes effect only through ShowWindow at the
 * end. NotifyParents also serves DestroyWindow with kWmDestroy.
 */
#include <algorithm>
#include <memory>

#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/min_max_info.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_lifecycle.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// The placement CreateWindowEx asked for, with kCwUseDefault resolved.
gfx::Rect RequestedRect(uint32_t style, int x, int y, int width, int height) {
  const bool overlapped = (style & (kWsChild | kWsPopup)) == 0;
  // kCwUseDefault in x places the window at (0, 0), whatever y held.
  if (x == kCwUseDefault)
    x = y = 0;
  if (width == kCwUseDefault) {
    // The default size is three quarters of the screen for overlapped windows, so a 1024 x 768
    // screen gives 768 x 576; child and popup windows get 0 x 0. height is replaced whenever width
    // is kCwUseDefault, regardless of its own value.
    width = overlapped ? GetSystemMetrics(kSmCxScreen) * 3 / 4 : 0;
    height = overlapped ? GetSystemMetrics(kSmCyScreen) * 3 / 4 : 0;
  }
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  // Right and bottom are the clamped origin plus the clamped extent.
  return {x, y, x + ClampExtent(width), y + ClampExtent(height)};
}

// Makes the record and links it in; 0 when the arguments do not describe a window.
PLATFORM_HWND AddWindow(uint32_t ex_style, const char* class_name, uint32_t style,
                        const gfx::Rect& rect, PLATFORM_HWND parent, uintptr_t menu_or_id,
                        uint32_t thread_id) {
  LockedWindows windows;
  const WindowClassRecord* window_class = windows->FindClass(class_name);
  const WindowRecord* parent_record = windows->Find(parent);
  // Fails for an unregistered class, or for a nonzero parent handle that names no window.
  if (window_class == nullptr || (parent != 0 && parent_record == nullptr))
    return 0;
  auto record = std::make_unique<WindowRecord>();
  if ((style & kWsChild) != 0) {
    // A child needs a parent that exists, is not being destroyed, and has a Depth below
    // kMaxNestingDepth.
    if (parent_record == nullptr || parent_record->destroying ||
        windows->Depth(*parent_record) >= kMaxNestingDepth)
      return 0;
    record->parent = parent;
  } else {
    // A non-child window hangs off the desktop, and the given parent, possibly 0, only feeds Root
    // to pick the owner.
    record->parent = windows->desktop().handle;
    record->owner = windows->Root(parent);
  }
  record->window_class = window_class;
  record->procedure = window_class->procedure;
  // WS_VISIBLE is stripped from the record; CreateWindowEx shows the window afterwards from its
  // own copy of style.
  record->style = style & ~kWsVisible;
  record->ex_style = ex_style;
  record->id_or_menu = menu_or_id;
  record->window_rect = rect;
  record->normal_rect = rect;
  // The client rectangle from the initial styles; UpdateClientRect recomputes it after
  // WM_NCCREATE.
  record->client_rect = ClientRectWithin(rect, record->style, ex_style, record->has_menu());
  record->extra_bytes.resize(static_cast<size_t>(window_class->window_extra));
  record->thread_id = thread_id;
  return windows->Add(std::move(record)).handle;
}

// Holds a new sizable or overlapped top-level window within its tracking sizes.
void ApplyTrackingLimits(PLATFORM_HWND window, CreateStruct& create) {
  const MinMaxInfo info = QueryMinMaxInfo(window);
  // Clamps cx into [min_track_size.x, max_track_size.x]: cx 5000 with limits 100..1200 becomes
  // 1200. If min exceeds max, min wins.
  create.cx = std::max(std::min(create.cx, info.max_track_size.x), info.min_track_size.x);
  create.cy = std::max(std::min(create.cy, info.max_track_size.y), info.min_track_size.y);
  // QueryMinMaxInfo runs before this lock is taken; the record's size and normal_rect then follow
  // the trimmed values.
  LockedWindows windows;
  if (WindowRecord* record = windows->Find(window)) {
    record->window_rect.right = record->window_rect.left + ClampExtent(create.cx);
    record->window_rect.bottom = record->window_rect.top + ClampExtent(create.cy);
    record->normal_rect = record->window_rect;
  }
}

// The client area as the frame left it after WM_NCCREATE, which may have changed the styles.
void UpdateClientRect(PLATFORM_HWND window) {
  LockedWindows windows;
  if (WindowRecord* record = windows->Find(window))
    record->client_rect =
        ClientRectWithin(record->window_rect, record->style, record->ex_style, record->has_menu());
}

void SendInitialSizeAndMove(PLATFORM_HWND window) {
  gfx::Rect client;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return;
    client = record->client_rect;
  }
  // WM_SIZE carries the client width and height, and WM_MOVE carries the client rectangle's left
  // and top.
  SendMessage(window, kWmSize, kSizeRestored, MakeLparam(client.width(), client.height()));
  SendMessage(window, kWmMove, 0, MakeLparam(client.left, client.top));
}

}  // namespace

PLATFORM_HWND CreateWindowEx(uint32_t ex_style, const char* class_name, const char* title,
                             uint32_t style, int x, int y, int width, int height,
                             PLATFORM_HWND parent, uintptr_t menu_or_id, void* create_params) {
  const uint32_t thread_id = GetCurrentThreadId();
  // A null class name or a zero thread id fails before anything is created.
  if (class_name == nullptr || thread_id == 0)
    return 0;
  const bool child = (style & kWsChild) != 0;
  // For a non-child window, menu_or_id is a menu handle and must be valid; for a child it is an
  // identifier and is not checked.
  if (!child && menu_or_id != 0 && !IsMenu(static_cast<MenuHandle>(menu_or_id)))
    return 0;
  // Overlapped windows always get a caption and WS_CLIPSIBLINGS.
  if ((style & (kWsChild | kWsPopup)) == 0)
    style |= kWsCaption | kWsClipSiblings;
  const gfx::Rect rect = RequestedRect(style, x, y, width, height);
  const PLATFORM_HWND window =
      AddWindow(ex_style, class_name, style, rect, parent, menu_or_id, thread_id);
  if (window == 0)
    return 0;

  // Positional aggregate initialisation, so the argument order must match CreateStruct's member
  // declaration order.
  CreateStruct create{create_params, menu_or_id, parent, rect.height(), rect.width(), rect.top,
                      rect.left,     style,      title,  class_name,    ex_style};
  // The trimmed size lands in create, so both creation messages see it.
  if (HasTrackingLimits(style))
    ApplyTrackingLimits(window, create);
  // A zero result from WM_NCCREATE aborts creation; the window then gets WM_NCDESTROY but no
  // WM_DESTROY.
  if (SendMessage(window, kWmNcCreate, 0, reinterpret_cast<intptr_t>(&create)) == 0) {
    SendNcDestroyAndForget(window);
    return 0;
  }
  UpdateClientRect(window);
  // A result of -1 from WM_CREATE goes through DestroyWindow, so the window receives both
  // WM_DESTROY and WM_NCDESTROY.
  if (SendMessage(window, kWmCreate, 0, reinterpret_cast<intptr_t>(&create)) == -1) {
    DestroyWindow(window);
    return 0;
  }
  SendInitialSizeAndMove(window);
  if (child)
    NotifyParents(window, kWmCreate);
  if ((style & kWsVisible) != 0)
    ShowWindow(window, kSwShow);
  // If a handler destroyed the window during these steps, the caller gets 0.
  return IsWindow(window) ? window : 0;
}

// The identifier is read once, from the original child. Each round climbs one level while the
// current window is a child, lacks WS_EX_NOPARENTNOTIFY, and has a parent other than the desktop.
void NotifyParents(PLATFORM_HWND child, unsigned event) {
  PLATFORM_HWND current = child;
  int id = 0;
  for (;;) {
    PLATFORM_HWND parent = 0;
    {
      // The record is looked up afresh each round, under a lock released before the SendMessage,
      // so a handler's changes to the table are seen.
      LockedWindows windows;
      const WindowRecord* record = windows->Find(current);
      if (record == nullptr || !record->is_child() ||
          (record->ex_style & kWsExNoParentNotify) != 0 || windows->IsDesktop(record->parent))
        return;
      if (current == child)
        id = static_cast<int>(record->id_or_menu);
      parent = record->parent;
    }
    SendMessage(parent, kWmParentNotify, MakeWparam(static_cast<int>(event), id),
                static_cast<intptr_t>(child));
    current = parent;
  }
}

}  // namespace platform::ui
