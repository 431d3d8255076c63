/*
 * Turns injected mouse and key events into posted messages. Each event updates the shared input
 * state (cursor position and keys held) while the window table is locked. It then picks a target
 * window and builds the message as a Delivery naming the target's thread. Only after the lock is
 * released does Deliver post it to that thread's queue. Mouse events go to the capture window or
 * the window under the cursor, as client or non-client messages; key events go to the focus
 * window, or to the active window when nothing has the focus.
 */
#include "platform/ui/input_injection.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/clock.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

gfx::Point OnScreen(int x, int y) {
  // The point is clamped to the screen's last pixel: on a screen 1024 pixels wide, x 2000 becomes
  // 1023 and x -5 becomes 0.
  return {std::clamp(x, 0, GetSystemMetrics(kSmCxScreen) - 1),
          std::clamp(y, 0, GetSystemMetrics(kSmCyScreen) - 1)};
}

struct MouseMessages {
  unsigned client;
  unsigned non_client;
};

MouseMessages MessagesFor(MouseInput kind) {
  switch (kind) {
    case MouseInput::kLeftDown:
      return {kWmLButtonDown, kWmNcLButtonDown};
    case MouseInput::kLeftUp:
      return {kWmLButtonUp, kWmNcLButtonUp};
    case MouseInput::kRightDown:
      return {kWmRButtonDown, kWmNcRButtonDown};
    case MouseInput::kRightUp:
      return {kWmRButtonUp, kWmNcRButtonUp};
    case MouseInput::kMove:
      break;
  }
  // kMove, and any value outside the cases above, gives the move messages.
  return {kWmMouseMove, kWmNcMouseMove};
}

void UpdateButtons(InputState& input, MouseInput kind) {
  switch (kind) {
    case MouseInput::kLeftDown:
    case MouseInput::kLeftUp:
      input.keys_down[kVkLButton] = kind == MouseInput::kLeftDown;
      break;
    case MouseInput::kRightDown:
    case MouseInput::kRightUp:
      input.keys_down[kVkRButton] = kind == MouseInput::kRightDown;
      break;
    case MouseInput::kMove:
      break;
  }
}

uintptr_t MouseKeyFlags(const InputState& input) {
  uintptr_t flags = 0;
  if (input.keys_down[kVkLButton])
    flags |= kMkLButton;
  if (input.keys_down[kVkRButton])
    flags |= kMkRButton;
  if (input.keys_down[kVkShift])
    flags |= kMkShift;
  if (input.keys_down[kVkControl])
    flags |= kMkControl;
  return flags;
}

// The part of a window's frame at a point given relative to the window's top-left corner.
uintptr_t HitTestFrame(const WindowRecord& record, gfx::Point point) {
  const int frame = OuterFrameWidth(record.style, record.ex_style);
  const bool inside_frame = point.x >= frame && point.x < record.window_rect.width() - frame;
  int band_top = frame;
  // The caption band needs every bit of kWsCaption. With a frame of 4 and a caption height of 18,
  // y 4 to 21 between the side borders is the caption, and the menu band starts at 22. Anything
  // else outside the client area counts as border.
  if ((record.style & kWsCaption) == kWsCaption) {
    const int caption_bottom = band_top + GetSystemMetrics(kSmCyCaption);
    if (inside_frame && point.y >= band_top && point.y < caption_bottom)
      return kHtCaption;
    band_top = caption_bottom;
  }
  if (record.has_menu() && inside_frame && point.y >= band_top &&
      point.y < band_top + GetSystemMetrics(kSmCyMenu))
    return kHtMenu;
  return kHtBorder;
}

struct Delivery {
  uint32_t thread_id = 0;
  Msg msg;
};

// Where a mouse event goes and as what; nothing when it is dropped.
std::optional<Delivery> RouteMouse(WindowTable& windows, MouseInput kind) {
  const InputState& input = windows.input;
  // A capture handle whose window is gone counts as no capture, and the window under the cursor is
  // used instead.
  const bool captured = windows.Find(input.capture) != nullptr;
  const WindowRecord* target =
      windows.Find(captured ? input.capture : WindowAt(windows, input.cursor));
  // Disabled windows are skipped only when there is no capture; the capture window gets input even
  // when it is disabled.
  if (target == nullptr || (!captured && (target->style & kWsDisabled) != 0))
    return std::nullopt;
  const gfx::Point origin = windows.ClientOrigin(*target);
  const gfx::Point in_client = RelativeTo(input.cursor, origin);
  const MouseMessages messages = MessagesFor(kind);
  Delivery delivery;
  delivery.thread_id = target->thread_id;
  delivery.msg.hwnd = target->handle;
  delivery.msg.time = static_cast<uint32_t>(TickCount());
  delivery.msg.pt = input.cursor;
  // The capture window always gets client messages, whatever the cursor's position.
  if (captured || RectContains(target->client_bounds(), in_client)) {
    delivery.msg.message = messages.client;
    delivery.msg.wparam = MouseKeyFlags(input);
    delivery.msg.lparam = MakeLparam(in_client.x, in_client.y);
  } else {
    // The window's top-left corner: the client origin moved by the offset between the left and top
    // edges of the window rectangle and the client rectangle, computed in 64 bits.
    const gfx::Point window_corner =
        OffsetPoint(origin, int64_t{target->window_rect.left} - target->client_rect.left,
                    int64_t{target->window_rect.top} - target->client_rect.top);
    delivery.msg.message = messages.non_client;
    delivery.msg.wparam = HitTestFrame(*target, RelativeTo(input.cursor, window_corner));
    delivery.msg.lparam = MakeLparam(input.cursor.x, input.cursor.y);
  }
  return delivery;
}

void Deliver(const std::optional<Delivery>& delivery) {
  if (!delivery)
    return;
  // If the thread's queue is gone, the message is lost.
  if (const std::shared_ptr<MessageQueue> queue = ThreadQueue(delivery->thread_id))
    queue->PostInput(delivery->msg);
}

}  // namespace

bool GetCursorPos(gfx::Point* point) {
  if (point == nullptr)
    return false;
  LockedWindows windows;
  *point = windows->input.cursor;
  return true;
}

bool SetCursorPos(int x, int y) {
  LockedWindows windows;
  windows->input.cursor = OnScreen(x, y);
  return true;
}

void SendMouseInput(MouseInput kind, int x, int y) {
  std::optional<Delivery> delivery;
  {
    LockedWindows windows;
    windows->input.cursor = OnScreen(x, y);
    // The buttons are updated before routing, so wparam shows them after the event: a left-button
    // release carries no kMkLButton.
    UpdateButtons(windows->input, kind);
    delivery = RouteMouse(*windows, kind);
  }
  Deliver(delivery);
}

void SendKeyInput(unsigned virtual_key, bool down) {
  if (virtual_key > 0xFF)
    return;
  std::optional<Delivery> delivery;
  {
    LockedWindows windows;
    InputState& input = windows->input;
    const bool was_down = input.keys_down[virtual_key];
    // The key state changes even when the event is dropped below for want of a target.
    input.keys_down[virtual_key] = down;
    const bool alt = input.keys_down[kVkMenu];
    const WindowRecord* target = windows->Find(input.focus);
    // This is decided before falling back to the active window, so a key pressed with no focus
    // becomes a system key.
    const bool system = alt || target == nullptr;
    if (target == nullptr)
      target = windows->Find(input.active);
    if (target == nullptr)
      return;
    delivery.emplace();
    delivery->thread_id = target->thread_id;
    delivery->msg.hwnd = target->handle;
    delivery->msg.message =
        system ? (down ? kWmSysKeyDown : kWmSysKeyUp) : (down ? kWmKeyDown : kWmKeyUp);
    delivery->msg.wparam = virtual_key;
    // With Alt held, a fresh press gives 0x20000001. Releasing a key that was down, without Alt,
    // gives 0xC0000001.
    uint32_t key_data = 1;
    if (alt)
      key_data |= 1u << 29;
    if (was_down)
      key_data |= 1u << 30;
    if (!down)
      key_data |= 1u << 31;
    delivery->msg.lparam = static_cast<intptr_t>(key_data);
    delivery->msg.time = static_cast<uint32_t>(TickCount());
    delivery->msg.pt = input.cursor;
  }
  Deliver(delivery);
}

int16_t GetKeyState(unsigned virtual_key) {
  if (virtual_key > 0xFF)
    return 0;
  LockedWindows windows;
  // INT16_MIN sets only the high bit, so callers test whether a key is down by checking for a
  // negative value.
  return windows->input.keys_down[virtual_key] ? INT16_MIN : int16_t{0};
}

}  // namespace platform::ui
