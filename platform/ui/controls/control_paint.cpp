/*
 * ControlPaint wraps one WM_PAINT: the constructor opens the context and selects the font, and the
 * destructor closes the context only if opening succeeded. ExchangeControlColors sets default
 * colours and lets the parent override them through a WM_CTLCOLOR... message. It falls back to the
 * defaults when the parent gives no brush. FillWithBrush then paints the background it returns.
 */
#include "platform/ui/controls/control_paint.h"

#include "platform/ui/messages.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

void SetDefaultColors(gfx::DeviceContext& dc, gfx::ColorRef background) {
  dc.SetTextColor(GetSysColor(kColorWindowText));
  dc.SetBkColor(background);
  dc.SetBkMode(gfx::BackgroundMode::kOpaque);
}

}  // namespace

ControlPaint::ControlPaint(PLATFORM_HWND window, Hgdiobj font) : window_(window) {
  // If BeginPaint fails, dc_ stays null, which is how callers learn there is nothing to paint.
  if (BeginPaint(window, &paint_) == 0)
    return;
  dc_ = DeviceContextOf(paint_.hdc);
  GetClientRect(window, &client_);
  if (SelectObject(paint_.hdc, font) == 0)
    SelectObject(paint_.hdc, GetStockObject(kDefaultGuiFont));
}

ControlPaint::~ControlPaint() {
  if (paint_.hdc != 0)
    EndPaint(window_, &paint_);
}

gfx::Brush ExchangeControlColors(PLATFORM_HWND control, Hdc hdc, unsigned message,
                                 gfx::ColorRef background) {
  gfx::DeviceContext* dc = DeviceContextOf(hdc);
  // Without a context, a hollow brush makes the caller fill nothing.
  if (dc == nullptr)
    return {true};
  SetDefaultColors(*dc, background);
  const PLATFORM_HWND parent = GetParent(control);
  const intptr_t answer = parent != 0 ? SendMessage(parent, message, hdc, control) : 0;
  std::optional<gfx::Brush> brush;
  if (answer != 0)
    brush = BrushOf(static_cast<Hgdiobj>(answer));
  // The parent may have closed the context or destroyed the control meanwhile.
  dc = DeviceContextOf(hdc);
  if (dc == nullptr)
    return {true};
  if (!brush) {
    // The defaults are set again because the parent may have changed the context before answering
    // without a brush.
    SetDefaultColors(*dc, background);
    brush = gfx::Brush{false, background};
  }
  // This is checked last, so it overrides any text colour the parent set.
  if (!IsWindowEnabled(control))
    dc->SetTextColor(GetSysColor(kColorGrayText));
  return *brush;
}

void FillWithBrush(gfx::DeviceContext& dc, const gfx::Rect& rect, const gfx::Brush& brush) {
  if (!brush.hollow)
    dc.FillRect(rect, brush.color);
}

}  // namespace platform::ui
