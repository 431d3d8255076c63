/*
 * Draws windows onto one off-screen bitmap per top-level window. GetDC and GetWindowDC open a
 * gfx::DeviceContext on the top-level surface, moved and clipped to the window's client or outer
 * rectangle, and record it under a fresh Hdc number until ReleaseDC. BeginPaint validates the
 * window and opens such a context. RenderWindow paints a top-level window and its visible
 * descendants (frame, WM_ERASEBKGND, WM_PAINT, then children from the bottom up) and returns a
 * copy of the surface. All surfaces and open contexts live in one shared PaintState behind a
 * single mutex.
 */
#include "platform/ui/painting.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "platform/ui/classic_edges.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

struct OpenContext {
  PLATFORM_HWND window;
  std::unique_ptr<gfx::DeviceContext> context;
};

// Surfaces of top-level windows and the drawing contexts open on them.
struct PaintState {
  // Recursive, so a thread that already holds it may lock it again.
  std::recursive_mutex mutex;
  std::map<PLATFORM_HWND, gfx::Bitmap> surfaces;
  std::map<Hdc, OpenContext> contexts;
  // Numbers start at 0x100 and only grow, so 0, the failure value of OpenContextOn, is never a
  // valid Hdc.
  Hdc next = 0x100;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
PaintState& State() {
  static auto* const state = new PaintState;
  return *state;
}

// The surface of a top-level window, made or remade to the window's size. Caller holds the lock.
gfx::Bitmap* SurfaceOf(PLATFORM_HWND top) {
  gfx::Rect outer;
  if (!GetWindowRect(top, &outer))
    return nullptr;
  // An empty window still gets a 1 by 1 surface.
  const int width = std::max(outer.width(), 1);
  const int height = std::max(outer.height(), 1);
  auto& surfaces = State().surfaces;
  auto found = surfaces.find(top);
  // A surface of the wrong size is replaced by a new blank one; its old contents are lost.
  if (found == surfaces.end() || found->second.width() != width ||
      found->second.height() != height) {
    auto bitmap = gfx::Bitmap::Create(width, height, 24);
    if (!bitmap)
      return nullptr;
    surfaces.erase(top);
    found = surfaces.emplace(top, std::move(*bitmap)).first;
  }
  return &found->second;
}

// Where a window's client area (or, with 'whole', its outer rectangle) lies on its top-level
// window's surface, and the part of the surface it may draw on.
bool Placement(PLATFORM_HWND window, bool whole, PLATFORM_HWND* top, gfx::Point* origin,
               gfx::Rect* clip) {
  *top = GetAncestor(window, kGaRoot);
  gfx::Rect top_rect;
  // Fails for a window with no root ancestor or one whose rectangle cannot be had.
  if (*top == 0 || !GetWindowRect(*top, &top_rect))
    return false;
  gfx::Rect area;
  if (whole) {
    if (!GetWindowRect(window, &area))
      return false;
  } else {
    if (!GetClientRect(window, &area))
      return false;
    // Client coordinates are turned into screen coordinates, the same space as top_rect.
    MapWindowPoints(window, 0, &area);
  }
  *origin = {area.left - top_rect.left, area.top - top_rect.top};
  *clip = {origin->x, origin->y, origin->x + area.width(), origin->y + area.height()};
  // A child never draws outside its ancestors' client areas.
  for (PLATFORM_HWND parent = GetParent(window); parent != 0 && window != *top;
       parent = GetParent(parent)) {
    gfx::Rect client;
    GetClientRect(parent, &client);
    MapWindowPoints(parent, 0, &client);
    clip->left = std::max(clip->left, client.left - top_rect.left);
    clip->top = std::max(clip->top, client.top - top_rect.top);
    clip->right = std::min(clip->right, client.right - top_rect.left);
    clip->bottom = std::min(clip->bottom, client.bottom - top_rect.top);
    if (parent == *top)
      break;
  }
  return true;
}

Hdc OpenContextOn(PLATFORM_HWND window, bool whole) {
  PLATFORM_HWND top = 0;
  gfx::Point origin;
  gfx::Rect clip;
  // Placement runs before the lock is taken; only the surface and the context table are touched
  // under it.
  if (!Placement(window, whole, &top, &origin, &clip))
    return 0;
  PaintState& state = State();
  std::lock_guard lock(state.mutex);
  gfx::Bitmap* surface = SurfaceOf(top);
  if (surface == nullptr)
    return 0;
  auto context = std::make_unique<gfx::DeviceContext>(*surface);
  context->SetOrigin(origin);
  context->SetClip(clip);
  // Each open gets a new number, so two GetDC calls on one window give two contexts.
  const Hdc hdc = state.next++;
  state.contexts.emplace(hdc, OpenContext{window, std::move(context)});
  return hdc;
}

// The sunken edge between a window's frame and its client area (scroll bars lie inside it).
void PaintClientEdge(gfx::DeviceContext& dc, const gfx::Rect& box, const gfx::Rect& client,
                     uint32_t style, uint32_t ex_style) {
  const int frame = OuterFrameWidth(style, ex_style);
  const gfx::Rect inside_frame{box.left + frame, box.top + frame, box.right - frame,
                               box.bottom - frame};
  if ((ex_style & kWsExClientEdge) != 0) {
    const int edge = GetSystemMetrics(kSmCxEdge);
    // The edge runs from just above the client area to the inner side of the frame: frame 4, a 300
    // by 300 box, edge 2 and client top 30 give (4, 28, 296, 296).
    DrawSunkenEdge(dc,
                   {inside_frame.left, client.top - edge, inside_frame.right, inside_frame.bottom});
  } else if ((ex_style & kWsExStaticEdge) != 0) {
    const int edge = GetSystemMetrics(kSmCxBorder);
    DrawThinSunkenEdge(
        dc, {inside_frame.left, client.top - edge, inside_frame.right, inside_frame.bottom});
  }
}

// The frame, caption and client edge of a window, in the classic look; nothing for a window
// without a non-client area.
void PaintNonClient(PLATFORM_HWND window, gfx::DeviceContext& dc) {
  gfx::Rect outer;
  GetWindowRect(window, &outer);
  gfx::Rect client;
  GetClientRect(window, &client);
  MapWindowPoints(window, 0, &client);
  // A window whose client area fills its outer rectangle has no non-client area to draw.
  if (client == outer)
    return;
  // The client rectangle is moved from screen coordinates to the window's own, where the box
  // starts at (0, 0).
  client = {client.left - outer.left, client.top - outer.top, client.right - outer.left,
            client.bottom - outer.top};
  const gfx::Rect box{0, 0, outer.width(), outer.height()};
  const auto style = static_cast<uint32_t>(GetWindowLongPtr(window, kGwlStyle));
  const auto ex_style = static_cast<uint32_t>(GetWindowLongPtr(window, kGwlExStyle));
  dc.FillRect(box, GetSysColor(kColor3dFace));
  if ((style & (kWsThickFrame | kWsDlgFrame)) != 0) {
    DrawRaisedEdge(dc, box);
  } else if ((style & kWsBorder) != 0) {
    dc.FrameRect(box, GetSysColor(kColorWindowText));
  }
  PaintClientEdge(dc, box, client, style, ex_style);
  // Every bit of kWsCaption must be set before a caption is drawn.
  if ((style & kWsCaption) != kWsCaption)
    return;
  const int inset = OuterFrameWidth(style, ex_style);
  const gfx::Rect caption{inset, inset, box.right - inset,
                          inset + GetSystemMetrics(kSmCyCaption) - 1};
  dc.FillRect(caption, GetSysColor(kColorActiveCaption));
  std::string error;
  dc.SelectFont(gfx::Font::Create({"MS Shell Dlg", 13, 700}, &error));
  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  dc.SetTextColor(GetSysColor(kColorCaptionText));
  // One byte more than the text length leaves room for the terminator.
  std::vector<char> title(static_cast<size_t>(GetWindowTextLength(window)) + 1);
  GetWindowText(window, title.data(), static_cast<int>(title.size()));
  // The title keeps 4 pixels on the left and 22 on the right, room for the 16-pixel close box.
  gfx::Rect text{caption.left + 4, caption.top, caption.right - 22, caption.bottom};
  dc.DrawText(title.data(), &text,
              gfx::kDtSingleLine | gfx::kDtVCenter | gfx::kDtEndEllipsis | gfx::kDtNoPrefix);
  if ((style & kWsSysMenu) != 0) {  // the close box
    const gfx::Rect close{caption.right - 18, caption.top + 2, caption.right - 2,
                          caption.bottom - 2};
    dc.FillRect(close, GetSysColor(kColor3dFace));
    DrawRaisedEdge(dc, close);
    const int cx = (close.left + close.right) / 2, cy = (close.top + close.bottom) / 2;
    // Seven steps draw two 2-pixel-wide diagonals through the box centre, crossing in an X.
    for (int d = -3; d <= 3; ++d) {
      dc.FillRect({cx + d - 1, cy + d, cx + d + 1, cy + d + 1}, GetSysColor(kColorBtnText));
      dc.FillRect({cx - d - 1, cy + d, cx - d + 1, cy + d + 1}, GetSysColor(kColorBtnText));
    }
  }
}

void PaintTree(PLATFORM_HWND window) {
  if (!IsWindowVisible(window))
    return;
  {
    // The frame is drawn first on its own context, which is released before the client area is
    // opened.
    const Hdc frame_hdc = GetWindowDC(window);
    if (gfx::DeviceContext* dc = DeviceContextOf(frame_hdc))
      PaintNonClient(window, *dc);
    ReleaseDC(window, frame_hdc);
  }
  const Hdc hdc = GetDC(window);
  // A procedure returning 0 for WM_ERASEBKGND has not erased, so the client area is filled with
  // the face colour.
  if (SendMessage(window, kWmEraseBkgnd, hdc, 0) == 0) {
    if (gfx::DeviceContext* dc = DeviceContextOf(hdc)) {
      gfx::Rect client;
      GetClientRect(window, &client);
      dc->FillRect(client, GetSysColor(kColor3dFace));
    }
  }
  ReleaseDC(window, hdc);
  // The whole client area is invalidated without erase before WM_PAINT, so a BeginPaint in the
  // procedure sees an update region.
  InvalidateRect(window, nullptr, false);
  SendMessage(window, kWmPaint, 0, 0);
  // Children bottom-most first, so that upper ones end up on top.
  for (PLATFORM_HWND child = GetWindow(GetWindow(window, kGwChild), kGwHwndLast); child != 0;
       child = GetWindow(child, kGwHwndPrev)) {
    PaintTree(child);
  }
}

}  // namespace

Hdc BeginPaint(PLATFORM_HWND window, PaintStruct* paint) {
  gfx::Rect update;
  bool erase = false;
  // The update region is read before ValidateRect clears it.
  GetUpdateRect(window, &update, &erase);
  // Validated even when no context can be had (a window too large for a surface), or the
  // window would be sent WM_PAINT for ever.
  ValidateRect(window, nullptr);
  const Hdc hdc = GetDC(window);
  if (hdc == 0)
    return 0;
  if (paint != nullptr) {
    gfx::Rect client;
    GetClientRect(window, &client);
    *paint = {hdc, erase, update.empty() ? client : update};
  }
  return hdc;
}

bool EndPaint(PLATFORM_HWND window, const PaintStruct* paint) {
  // True only when the context was still open and released here.
  return paint != nullptr && ReleaseDC(window, paint->hdc) == 1;
}

Hdc GetDC(PLATFORM_HWND window) {
  return OpenContextOn(window, false);
}

Hdc GetWindowDC(PLATFORM_HWND window) {
  return OpenContextOn(window, true);
}

// The window is not checked; the Hdc alone decides.
int ReleaseDC(PLATFORM_HWND /*window*/, Hdc hdc) {
  PaintState& state = State();
  std::lock_guard lock(state.mutex);
  ForgetSelections(hdc);
  // Returns 1 when a context was closed, 0 for an unknown or already released Hdc.
  return state.contexts.erase(hdc) > 0 ? 1 : 0;
}

gfx::DeviceContext* DeviceContextOf(Hdc hdc) {
  PaintState& state = State();
  std::lock_guard lock(state.mutex);
  const auto found = state.contexts.find(hdc);
  // The context stays owned by the table; the pointer is good until ReleaseDC closes it.
  return found == state.contexts.end() ? nullptr : found->second.context.get();
}

gfx::ColorRef GetSysColor(int index) {
  switch (index) {
    case kColorWindow:
    case kColorHighlightText:
    case kColor3dHilight:
    case kColorCaptionText:
      return gfx::Rgb(255, 255, 255);
    case kColorWindowText:
    case kColorBtnText:
      return gfx::Rgb(0, 0, 0);
    case kColorActiveCaption:
    case kColorHighlight:
      return gfx::Rgb(10, 36, 106);
    case kColor3dShadow:
    case kColorGrayText:
      return gfx::Rgb(128, 128, 128);
    case kColor3dDkShadow:
      return gfx::Rgb(64, 64, 64);
    case kColor3dLight:
    case kColor3dFace:
    default:
      // Any index without its own case gets the face colour.
      return gfx::Rgb(212, 208, 200);
  }
}

std::optional<gfx::Bitmap> RenderWindow(PLATFORM_HWND window) {
  // Only a top-level window, its own root, has a surface to render.
  if (!IsWindow(window) || GetAncestor(window, kGaRoot) != window)
    return std::nullopt;
  const auto style = static_cast<uint32_t>(GetWindowLongPtr(window, kGwlStyle));
  if ((style & kWsVisible) == 0) {
    // A hidden window is still drawn whole for its snapshot.
    SetWindowLongPtr(window, kGwlStyle, static_cast<intptr_t>(style | kWsVisible));
    PaintTree(window);
    SetWindowLongPtr(window, kGwlStyle, static_cast<intptr_t>(style));
  } else {
    PaintTree(window);
  }
  PaintState& state = State();
  std::lock_guard lock(state.mutex);
  gfx::Bitmap* surface = SurfaceOf(window);
  if (surface == nullptr)
    return std::nullopt;
  // Returns a copy of the surface, taken while the lock is held.
  return *surface;
}

}  // namespace platform::ui
