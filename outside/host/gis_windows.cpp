/*
 * Builds a frame window with a menu bar, an MDI client that fills it, and white map windows inside
 * that client, from two window classes registered once per process. FrameProc keeps the client
 * sized to the frame on every resize. GisWindows holds the handles and records each map window it
 * opens.
 */
#include "outside/host/gis_windows.h"

#include <string>

#include "platform/gfx/geometry.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace host {
namespace {

using namespace platform::ui;

constexpr int kMdiClientId = 0xE900;  // the class framework gives its MDI client this number
constexpr int kCascadeStep = 24;

// The frame keeps its MDI client over the whole client area.
intptr_t FrameProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // WM_SIZE carries the new client width and height in lparam; the client is found by class name,
  // not by a stored handle.
  if (message == kWmSize) {
    const PLATFORM_HWND client = FindWindowEx(window, 0, "MDIClient", nullptr);
    if (client != 0)
      MoveWindow(client, 0, 0, GetXLparam(lparam), GetYLparam(lparam), true);
    return 0;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

// A map window: white paper, for the libraries to draw on.
intptr_t MapProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmPaint) {
    PaintStruct paint;
    const Hdc hdc = BeginPaint(window, &paint);
    if (platform::gfx::DeviceContext* dc = DeviceContextOf(hdc)) {
      platform::gfx::Rect client;
      GetClientRect(window, &client);
      dc->FillRect(client, platform::gfx::Rgb(255, 255, 255));
    }
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

// Registers the two classes once per process (a second registration is refused and harmless).
void RegisterClasses() {
  // The static local is initialised on the first call only, so later GisWindows objects skip
  // registration.
  static const bool registered = [] {
    RegisterClass({kCsHRedraw | kCsVRedraw, FrameProc, 0, GisWindows::kFrameClass});
    RegisterClass({kCsHRedraw | kCsVRedraw, MapProc, 0, GisWindows::kMapClass});
    return true;
  }();
  (void)registered;
}

MenuHandle MakeMenuBar() {
  const MenuHandle bar = CreateMenu();
  // Command ids run 100 (File) to 104 (Help), one placeholder item per popup.
  unsigned command = 100;
  for (const char* item : GisWindows::kMenuItems) {
    const MenuHandle popup = CreatePopupMenu();
    AppendMenu(popup, kMfString, command++, "(nothing yet)");
    AppendMenu(bar, kMfPopup, popup, item);
  }
  return bar;
}

}  // namespace

GisWindows::GisWindows(int width, int height) {
  RegisterClasses();
  menu_ = MakeMenuBar();
  frame_ = CreateWindowEx(0, kFrameClass, kFrameTitle, kWsOverlappedWindow | kWsClipChildren, 0, 0,
                          width, height, 0, menu_, nullptr);
  // The menu belongs to no window yet, so it is destroyed here and every handle stays 0, which
  // ok() reports.
  if (frame_ == 0) {
    DestroyMenu(menu_);
    menu_ = 0;
    return;
  }
  platform::gfx::Rect client;
  GetClientRect(frame_, &client);
  // Sized to the frame's client area now; FrameProc keeps it that way on later resizes.
  mdi_client_ =
      CreateWindowEx(kWsExClientEdge, "MDIClient", nullptr, kWsChild | kWsVisible | kWsClipChildren,
                     0, 0, client.width(), client.height(), frame_, kMdiClientId, nullptr);
  ShowWindow(frame_, kSwShow);
}

GisWindows::~GisWindows() {
  if (frame_ != 0 && IsWindow(frame_))
    DestroyWindow(frame_);  // the menu bar goes with it
}

PLATFORM_HWND GisWindows::AddMapWindow(std::string_view title, int width, int height) {
  if (mdi_client_ == 0)
    return 0;
  constexpr uint32_t kStyle = kWsChild | kWsVisible | kWsOverlappedWindow | kWsClipSiblings;
  platform::gfx::Rect outer{0, 0, width, height};
  // Grows the rectangle by kStyle's borders and caption, so the client area, not the outer size,
  // is width by height.
  AdjustWindowRectEx(&outer, kStyle, false, 0);
  // Each earlier map window shifts the next by 24 pixels: the third opens at (48, 48).
  const int offset = static_cast<int>(maps_.size()) * kCascadeStep;
  const std::string caption(title);
  const PLATFORM_HWND map = CreateWindowEx(0, kMapClass, caption.c_str(), kStyle, offset, offset,
                                           outer.width(), outer.height(), mdi_client_, 0, nullptr);
  if (map != 0)
    maps_.push_back(map);
  return map;
}

}  // namespace host
