// Test support for the standard controls: a parent window that records the notifications its
// controls send (copying WM_NOTIFY structures while they live) and can answer messages as a
// test wishes, plus clicking, pumping and reading rendered pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform_types.h"

namespace controls_test {

struct Notice {
  unsigned message = 0;  // kWmCommand or kWmNotify
  int id = 0;
  unsigned code = 0;
  PLATFORM_HWND from = 0;
  // The whole structure, for list-view notifications (LVN_..., NM_CLICK, NM_DBLCLK).
  platform::ui::NmItemActivate list_view;
};

// Who sent what, to compare in one go.
struct Sent {
  unsigned message = 0;
  int id = 0;
  unsigned code = 0;
  PLATFORM_HWND from = 0;
  bool operator==(const Sent&) const = default;
};
Sent SentOf(const Notice& notice);
std::ostream& operator<<(std::ostream& out, const Sent& sent);

// Answers a message for the parent; nothing lets the parent handle it as it would.
using Answer = std::function<std::optional<intptr_t>(uintptr_t wparam, intptr_t lparam)>;

// A visible popup window without a frame at (100, 100), so that its client area is the whole
// of its rendered picture. Registers the standard controls.
class ControlParent {
 public:
  explicit ControlParent(int width = 320, int height = 240);
  ~ControlParent();
  ControlParent(const ControlParent&) = delete;
  ControlParent& operator=(const ControlParent&) = delete;

  PLATFORM_HWND hwnd() const { return window_; }

  // A visible child control; fails the test when it cannot be made.
  PLATFORM_HWND Add(const char* class_name, const char* text, uint32_t style, int x, int y,
                    int width, int height, int id, uint32_t ex_style = 0);

  void SetAnswer(unsigned message, Answer answer) { answers_[message] = std::move(answer); }
  // The notifications since the last call.
  std::vector<Notice> TakeNotices();
  // Just their codes.
  std::vector<unsigned> TakeCodes();

  static intptr_t Procedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                            intptr_t lparam);

 private:
  PLATFORM_HWND window_ = 0;
  std::map<unsigned, Answer> answers_;
  std::vector<Notice> notices_;
};

// Takes and dispatches every message of the thread's queue, translating key messages.
void Pump();
// A left click (press and release) at a point of a window's client area, through the input
// system, then Pump().
void Click(PLATFORM_HWND window, int x, int y);
// A key pressed and released through the input system to the focus window, then Pump().
void PressKey(unsigned virtual_key);

// Renders a parent's window whole.
platform::gfx::Bitmap Render(const ControlParent& parent);
// The colour at a point of a control's client area in a rendered picture of its parent.
platform::gfx::ColorRef PixelAt(const platform::gfx::Bitmap& picture, PLATFORM_HWND control, int x,
                                int y);
// How many pixels of a rectangle of a control's client area are dark (text, marks).
int DarkPixels(const platform::gfx::Bitmap& picture, PLATFORM_HWND control,
               const platform::gfx::Rect& rect);

}  // namespace controls_test
