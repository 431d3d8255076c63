// Painting windows: drawing contexts on windows, reached through handles as the original's are.
// Nobody looks at a screen, so each top-level window draws into a surface of its own, a bitmap
// its size; a child draws into its top-level window's surface, at its client area and clipped
// to it. RenderWindow paints a whole window at once, for snapshots.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform_types.h"

namespace platform::ui {

using Hdc = uint32_t;

struct PaintStruct {
  Hdc hdc = 0;
  bool erase = false;
  gfx::Rect paint;  // the part to paint, in client coordinates
};

// Starts painting in answer to WM_PAINT: a drawing context on the client area; the window is
// validated. 0 for an invalid window and for a window whose surface cannot be made (it is
// validated all the same).
Hdc BeginPaint(PLATFORM_HWND window, PaintStruct* paint);
bool EndPaint(PLATFORM_HWND window, const PaintStruct* paint);

// A drawing context on the client area (GetDC) or the whole window (GetWindowDC), until
// ReleaseDC; 0 for an invalid window.
Hdc GetDC(PLATFORM_HWND window);
Hdc GetWindowDC(PLATFORM_HWND window);
int ReleaseDC(PLATFORM_HWND window, Hdc hdc);

// The drawing object behind a handle, or nullptr for a handle that is not open.
gfx::DeviceContext* DeviceContextOf(Hdc hdc);

// Colours of the classic look (COLOR_... indices), and the fill of a window's background.
inline constexpr int kColor3dFace = 15;
inline constexpr int kColorWindow = 5;
inline constexpr int kColorWindowText = 8;
inline constexpr int kColorActiveCaption = 2;
inline constexpr int kColorCaptionText = 9;
inline constexpr int kColorHighlight = 13;
inline constexpr int kColorHighlightText = 14;
inline constexpr int kColor3dShadow = 16;
inline constexpr int kColorGrayText = 17;
inline constexpr int kColorBtnText = 18;
inline constexpr int kColor3dHilight = 20;
inline constexpr int kColor3dDkShadow = 21;
inline constexpr int kColor3dLight = 22;
gfx::ColorRef GetSysColor(int index);

// Paints a top-level window now, frame and all, with every visible descendant: for each window
// its frame, caption and client edge in the classic look, then WM_ERASEBKGND (unhandled: the
// dialog face colour) and WM_PAINT, parents before children, lower siblings before upper ones.
// Returns a copy of the window's surface; nothing for an invalid or child window.
std::optional<gfx::Bitmap> RenderWindow(PLATFORM_HWND window);

}  // namespace platform::ui
