// Painting a control in answer to WM_PAINT, and the colours it agrees with its parent through
// the WM_CTLCOLOR... messages (internal).
#pragma once

#include "platform/gfx/device_context.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/painting.h"
#include "platform_types.h"

namespace platform::ui {

// The context of BeginPaint for the scope's lifetime, given back with EndPaint, with the
// control's font selected (the stock GUI font when none was set or it has been deleted).
class ControlPaint {
 public:
  ControlPaint(PLATFORM_HWND window, Hgdiobj font);
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;

  Hdc hdc() const { return paint_.hdc; }
  // Null when no context could be opened; then there is nothing to paint.
  gfx::DeviceContext* dc() const { return dc_; }
  const gfx::Rect& client() const { return client_; }

 private:
  PLATFORM_HWND window_;
  PaintStruct paint_;
  gfx::DeviceContext* dc_ = nullptr;
  gfx::Rect client_;
};

// Before drawing, sets the default colours on the context (black text on 'background', opaque)
// and sends 'message' (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, ...) to the control's parent with the
// context in wparam and the control in lparam. The parent may set the text colour, background
// colour and mode and select a font on the context, and returns a brush; when it returns 0 (or no
// brush) the defaults are set again. Returns the brush to fill the background with, hollow when
// nothing is to be filled. A disabled control's text is grey whatever the parent chose.
gfx::Brush ExchangeControlColors(PLATFORM_HWND control, Hdc hdc, unsigned message,
                                 gfx::ColorRef background);

// Fills a rectangle with a brush; a hollow brush fills nothing.
void FillWithBrush(gfx::DeviceContext& dc, const gfx::Rect& rect, const gfx::Brush& brush);

}  // namespace platform::ui
