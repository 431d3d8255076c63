/*
 * Test harness for the control tests. ControlParent is a popup window whose procedure records
 * WM_COMMAND and WM_NOTIFY from its child controls as Notice values, and then lets a per-message
 * answer installed by the test override the default reply. Free helpers inject a click or key
 * press and pump the queue, so input is handled before they return; other helpers render the
 * parent to a bitmap and read pixels in a control's client coordinates. The window finds its
 * ControlParent through user data set in the constructor and cleared in the destructor; messages
 * without that pointer get default handling.
 */
#include "controls_test_support.h"

#include <gtest/gtest.h>

#include "platform/ui/controls/standard_controls.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace controls_test {

using namespace platform::ui;

namespace {

// List-view notification codes are negative numbers stored as unsigned. Codes from -100 down to
// -199 read as int, plus NM_CLICK and NM_DBLCLK, are treated as list-view notices.
bool IsListViewNotice(unsigned code) {
  const int value = static_cast<int>(code);
  return (value <= -100 && value > -200) || code == kNmClick || code == kNmDblClk;
}

}  // namespace

Sent SentOf(const Notice& notice) {
  return {notice.message, notice.id, notice.code, notice.from};
}

// The code is printed as int, so negative notification codes read as negative numbers rather than
// huge unsigned values.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
  return out << "{message " << sent.message << ", id " << sent.id << ", code "
             << static_cast<int>(sent.code) << ", from " << sent.from << "}";
}

ControlParent::ControlParent(int width, int height) {
  EXPECT_TRUE(RegisterStandardControls());
  // The static initializer registers the window class once per process; later parents reuse the
  // atom.
  static const uint16_t atom = RegisterClass({0, Procedure, 0, "ControlParent"});
  EXPECT_NE(atom, 0);
  window_ = CreateWindowEx(0, "ControlParent", "Controls", kWsPopup | kWsVisible, 100, 100, width,
                           height, 0, 0, nullptr);
  EXPECT_NE(window_, 0u);
  // Lets Procedure map the window back to this object.
  SetWindowLongPtr(window_, kGwlpUserData, reinterpret_cast<intptr_t>(this));
}

ControlParent::~ControlParent() {
  // Cleared before destruction, so messages sent while the window is destroyed fall back to
  // default handling instead of reaching this object.
  SetWindowLongPtr(window_, kGwlpUserData, 0);
  DestroyWindow(window_);
}

PLATFORM_HWND ControlParent::Add(const char* class_name, const char* text, uint32_t style, int x,
                                 int y, int width, int height, int id, uint32_t ex_style) {
  // Every control is a visible child of the parent window, and the id is passed where a child's id
  // goes.
  const PLATFORM_HWND control =
      CreateWindowEx(ex_style, class_name, text, kWsChild | kWsVisible | style, x, y, width, height,
                     window_, static_cast<uintptr_t>(id), nullptr);
  EXPECT_NE(control, 0u) << class_name;
  return control;
}

std::vector<Notice> ControlParent::TakeNotices() {
  // Returns the recorded notices and leaves the record empty.
  return std::exchange(notices_, {});
}

std::vector<unsigned> ControlParent::TakeCodes() {
  std::vector<unsigned> codes;
  for (const Notice& notice : TakeNotices())
    codes.push_back(notice.code);
  return codes;
}

intptr_t ControlParent::Procedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                                  intptr_t lparam) {
  auto* self = reinterpret_cast<ControlParent*>(GetWindowLongPtr(window, kGwlpUserData));
  if (self == nullptr)
    return DefWindowProc(window, message, wparam, lparam);
  if (message == kWmCommand) {
    // For WM_COMMAND, the low word of wparam is the control id, the high word is the notification
    // code, and lparam is the control.
    self->notices_.push_back({message,
                              static_cast<int>(LoWord(wparam)),
                              HiWord(wparam),
                              static_cast<PLATFORM_HWND>(lparam),
                              {}});
  } else if (message == kWmNotify && lparam != 0) {
    const auto* header = reinterpret_cast<const NmHdr*>(lparam);
    Notice notice{message, static_cast<int>(wparam), header->code, header->hwnd_from, {}};
    if (IsListViewNotice(header->code)) {
      // NM_CLICK and NM_DBLCLK carry the longer structure; the others stop before key_flags.
      const auto& list_view = *reinterpret_cast<const NmListView*>(lparam);
      NmItemActivate& copy = notice.list_view;
      copy.hdr = list_view.hdr;
      copy.item = list_view.item;
      copy.sub_item = list_view.sub_item;
      copy.new_state = list_view.new_state;
      copy.old_state = list_view.old_state;
      copy.changed = list_view.changed;
      copy.action = list_view.action;
      copy.lparam = list_view.lparam;
      if (header->code == kNmClick || header->code == kNmDblClk)
        copy.key_flags = reinterpret_cast<const NmItemActivate*>(lparam)->key_flags;
    }
    self->notices_.push_back(notice);
  }
  // Answers are consulted after recording, so vetoes still show up in the notices. An answer
  // returning nullopt falls through to the default procedure.
  const auto answer = self->answers_.find(message);
  if (answer != self->answers_.end()) {
    if (const std::optional<intptr_t> result = answer->second(wparam, lparam))
      return *result;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

void Pump() {
  Msg msg;
  // Drains the queue, so injected input has been translated and dispatched before the helper
  // returns.
  while (PeekMessage(&msg, 0, 0, 0, kPmRemove)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Click(PLATFORM_HWND window, int x, int y) {
  platform::gfx::Point point{x, y};
  // Input is injected in screen coordinates, so the client point is converted first.
  ClientToScreen(window, &point);
  SendMouseInput(MouseInput::kLeftDown, point.x, point.y);
  SendMouseInput(MouseInput::kLeftUp, point.x, point.y);
  Pump();
}

void PressKey(unsigned virtual_key) {
  SendKeyInput(virtual_key, true);
  SendKeyInput(virtual_key, false);
  Pump();
}

platform::gfx::Bitmap Render(const ControlParent& parent) {
  auto picture = RenderWindow(parent.hwnd());
  EXPECT_TRUE(picture);
  // On a render failure the test gets a 1×1 bitmap and a failed expectation, instead of a crash.
  return picture ? std::move(*picture) : *platform::gfx::Bitmap::Create(1, 1, 24);
}

platform::gfx::ColorRef PixelAt(const platform::gfx::Bitmap& picture, PLATFORM_HWND control, int x,
                                int y) {
  platform::gfx::Point point{x, y};
  // The picture is of the root window, so control-relative coordinates are mapped into root
  // coordinates.
  MapWindowPoints(control, GetAncestor(control, kGaRoot), &point, 1);
  return picture.GetPixel(point.x, point.y);
}

int DarkPixels(const platform::gfx::Bitmap& picture, PLATFORM_HWND control,
               const platform::gfx::Rect& rect) {
  int dark = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const platform::gfx::ColorRef color = PixelAt(picture, control, x, y);
      // A pixel counts as dark when its three channels sum to less than 300 out of a possible 765.
      // The rect is half-open and in the control's client coordinates.
      if (platform::gfx::RedOf(color) + platform::gfx::GreenOf(color) +
              platform::gfx::BlueOf(color) <
          300)
        ++dark;
    }
  }
  return dark;
}

}  // namespace controls_test
