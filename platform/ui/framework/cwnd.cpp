/*
 * Attaches CWnd objects to existing windows by swapping in the static Route as window procedure
 * and recording each object in a process-wide, mutex-guarded map keyed by window. Route pushes
 * each message onto the object's stack of messages in progress and calls the virtual WindowProc.
 * WindowProc tries the handlers registered with OnMessage in order and falls back to Default,
 * which passes the innermost message to the replaced procedure. On the non-client destroy message
 * the object is detached, and PostNcDestroy runs once no handler of the object is still running.
 * The remaining methods forward to the library's window functions with the attached window.
 */
#include "platform/ui/framework/cwnd.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/timers.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

struct PermanentMap {
  std::mutex mutex;
  std::map<PLATFORM_HWND, CWnd*> objects;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
PermanentMap& Objects() {
  static auto* const map = new PermanentMap;
  return *map;
}

}  // namespace

CWnd::~CWnd() {
  // Puts the replaced procedure back, so Route never reaches a freed object.
  if (hwnd_ != 0)
    UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(PLATFORM_HWND window) {
  PermanentMap& map = Objects();
  std::lock_guard lock(map.mutex);
  const auto found = map.objects.find(window);
  return found == map.objects.end() ? nullptr : found->second;
}

bool CWnd::SubclassWindow(PLATFORM_HWND window) {
  // Refuses when this object is already attached, when the handle is not a window, or when any
  // object already claims the window.
  if (hwnd_ != 0 || !IsWindow(window) || FromHandlePermanent(window) != nullptr)
    return false;
  {
    PermanentMap& map = Objects();
    std::lock_guard lock(map.mutex);
    // The object is recorded before Route is installed, so Route's first lookup finds it.
    map.objects[window] = this;
  }
  hwnd_ = window;
  previous_ = reinterpret_cast<::platform::ui::WindowProc>(
      SetWindowLongPtr(window, kGwlpWndProc, reinterpret_cast<intptr_t>(&CWnd::Route)));
  return true;
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
  return parent != nullptr && SubclassWindow(parent->GetDlgItem(id));
}

PLATFORM_HWND CWnd::UnsubclassWindow() {
  const PLATFORM_HWND window = hwnd_;
  if (window == 0)
    return 0;
  // The procedure is restored only while the window exists; the map entry goes either way.
  if (previous_ != nullptr && IsWindow(window)) {
    SetWindowLongPtr(window, kGwlpWndProc, reinterpret_cast<intptr_t>(previous_));
  }
  PermanentMap& map = Objects();
  std::lock_guard lock(map.mutex);
  map.objects.erase(window);
  hwnd_ = 0;
  previous_ = nullptr;
  return window;
}

intptr_t CWnd::Route(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  CWnd* object = FromHandlePermanent(window);
  if (object == nullptr)
    return DefWindowProc(window, message, wparam, lparam);
  // Nested sends to the same window push more entries, and Default always uses the innermost. For
  // example, a command handler that sends a set-text message has a stack of command then set-text,
  // and Default during that send passes on set-text.
  object->current_.push_back({message, wparam, lparam});
  const intptr_t result = object->WindowProc(message, wparam, lparam);
  // The window is about to disappear, so the object is detached without restoring the procedure.
  // Default has already passed this last message on.
  if (message == kWmNcDestroy) {
    {
      PermanentMap& map = Objects();
      std::lock_guard lock(map.mutex);
      map.objects.erase(window);
    }
    object->hwnd_ = 0;
    object->previous_ = nullptr;
    object->gone_ = true;
  }
  object->current_.pop_back();
  // A window destroyed from inside one of its own handlers is cleaned up only when the
  // outermost handler has returned, since a self-deleting object must not be touched after.
  if (object->current_.empty() && object->gone_) {
    object->gone_ = false;
    object->PostNcDestroy();
  }
  return result;
}

void CWnd::OnMessage(unsigned message, Handler handler) {
  handlers_.emplace_back(message, std::move(handler));
}

void CWnd::OnCommand(int id, unsigned code, std::function<void()> handler) {
  OnMessage(kWmCommand, [id, code, handler = std::move(handler)](uintptr_t wparam, intptr_t,
                                                                 intptr_t* result) {
    // The message carries only the low word of the id, so ids are compared on 16 bits: an id of
    // 0x10005 matches command 5.
    if (static_cast<int>(wparam & 0xFFFF) != (id & 0xFFFF) || ((wparam >> 16) & 0xFFFF) != code) {
      return false;
    }
    handler();
    *result = 0;
    return true;
  });
}

intptr_t CWnd::WindowProc(unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Handlers run in the order they were registered, and the first one that returns true supplies
  // the result.
  for (const auto& [wanted, handler] : handlers_) {
    intptr_t result = 0;
    if (wanted == message && handler(wparam, lparam, &result))
      return result;
  }
  return Default();
}

intptr_t CWnd::Default() {
  // Outside any routed message there is nothing to pass on.
  if (current_.empty())
    return 0;
  const CurrentMessage& now = current_.back();
  if (previous_ == nullptr)
    return DefWindowProc(hwnd_, now.message, now.wparam, now.lparam);
  return CallWindowProc(previous_, hwnd_, now.message, now.wparam, now.lparam);
}

std::string CWnd::GetWindowText() const {
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd_)) + 1, '\0');
  text.resize(static_cast<size_t>(
      ::platform::ui::GetWindowText(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void CWnd::SetWindowText(std::string_view text) {
  // The copy provides the null terminator that a string_view lacks.
  const std::string copy(text);
  ::platform::ui::SetWindowText(hwnd_, copy.c_str());
}

PLATFORM_HWND CWnd::GetDlgItem(int id) const {
  return ::platform::ui::GetDlgItem(hwnd_, id);
}

bool CWnd::ShowWindow(int command) {
  return ::platform::ui::ShowWindow(hwnd_, command);
}

bool CWnd::DestroyWindow() {
  return ::platform::ui::DestroyWindow(hwnd_);
}

void CWnd::CenterWindow() {
  gfx::Rect placed;
  if (!GetWindowRect(hwnd_, &placed))
    return;
  // A child centres over its parent's client area and stays inside it (parent coordinates).
  // Anything else centres over its owner, unless that is hidden or minimised, and otherwise
  // over the work area; it stays inside the work area (screen coordinates). A library has no
  // main window of its own to fall back on.
  gfx::Rect over;
  gfx::Rect area;
  if ((GetWindowLongPtr(hwnd_, kGwlStyle) & kWsChild) != 0) {
    GetClientRect(GetParent(hwnd_), &area);
    over = area;
  } else {
    area = GetWorkArea();
    const PLATFORM_HWND owner = GetWindow(hwnd_, kGwOwner);
    if (owner == 0 || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &over)) {
      over = area;
    }
  }
  const int width = placed.width();
  const int height = placed.height();
  // Centres, then clamps inside the area. In a work area from 0 to 1920, a 400-wide window over an
  // owner spanning 1700 to 1900 gets 1800 - 200 = 1600, which is capped at 1920 - 400 = 1520. A
  // window wider than the area is aligned with the area's left edge, because max applies last.
  const int x =
      std::max(area.left, std::min((over.left + over.right) / 2 - width / 2, area.right - width));
  const int y =
      std::max(area.top, std::min((over.top + over.bottom) / 2 - height / 2, area.bottom - height));
  // Only the position changes: size and z-order are kept and the window is not activated.
  SetWindowPos(hwnd_, 0, x, y, 0, 0, kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
}

void CWnd::Invalidate() {
  InvalidateRect(hwnd_, nullptr, true);
}

uintptr_t CWnd::SetTimer(uintptr_t id, unsigned elapse_ms) {
  return ::platform::ui::SetTimer(hwnd_, id, elapse_ms, nullptr);
}

bool CWnd::KillTimer(uintptr_t id) {
  return ::platform::ui::KillTimer(hwnd_, id);
}

intptr_t CWnd::SendMessage(unsigned message, uintptr_t wparam, intptr_t lparam) const {
  return ::platform::ui::SendMessage(hwnd_, message, wparam, lparam);
}

bool CWnd::PostMessage(unsigned message, uintptr_t wparam, intptr_t lparam) const {
  return ::platform::ui::PostMessage(hwnd_, message, wparam, lparam);
}

}  // namespace platform::ui
