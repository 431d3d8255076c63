/*
 * Draws each kind of button in the classic style from its style bits and a ButtonLook. Push
 * buttons fill with the face colour and draw a raised bevel, or flat frames with the caption
 * shifted one pixel when pushed. Check boxes and radio buttons fill with the brush the parent
 * returns for WM_CTLCOLORSTATIC, draw their glyph at the left edge and put the caption beside it.
 * Group boxes draw an etched frame whose top line is broken by the caption.
 */
#include "platform/ui/controls/button_painting.h"

#include <algorithm>
#include <string>

#include "platform/gfx/text_layout.h"
#include "platform/ui/classic_edges.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

gfx::Rect Inset(const gfx::Rect& r, int by) {
  // Shrinks each side by 'by': {0,0,80,24} inset by 4 gives {4,4,76,20}.
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void PaintPushButton(PLATFORM_HWND window, const ControlPaint& paint, const ButtonLook& look,
                     bool is_default) {
  gfx::DeviceContext& dc = *paint.dc();
  const gfx::Rect& client = paint.client();
  dc.FillRect(client, GetSysColor(kColor3dFace));
  gfx::Rect body = client;
  if (is_default) {
    // The default button's thicker frame: a black ring around the bevel.
    dc.FrameRect(body, GetSysColor(kColorWindowText));
    body = Inset(body, 1);
  }
  if (look.pushed) {
    // When pushed, a default button gets one shadow frame inside its black ring, and other buttons
    // get a dark outer frame with a shadow frame inside it.
    dc.FrameRect(body, GetSysColor(is_default ? kColor3dShadow : kColorWindowText));
    if (!is_default)
      dc.FrameRect(Inset(body, 1), GetSysColor(kColor3dShadow));
  } else {
    DrawRaisedEdge(dc, body);
  }
  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  dc.SetTextColor(GetSysColor(IsWindowEnabled(window) ? kColorBtnText : kColorGrayText));
  const int shift = look.pushed ? 1 : 0;
  // While pushed, the whole text rect moves one pixel right and down, so the caption looks pressed
  // in.
  gfx::Rect text{client.left + shift, client.top + shift, client.right + shift,
                 client.bottom + shift};
  dc.DrawText(WindowTextOf(window), &text, gfx::kDtCenter | gfx::kDtVCenter | gfx::kDtSingleLine);
  // The focus rect sits 4 pixels inside the client, within the bevel.
  if (look.focused)
    DrawFocusRect(dc, Inset(client, 4));
}

void PaintCheckOrRadio(PLATFORM_HWND window, const ControlPaint& paint, const ButtonLook& look,
                       uint32_t kind) {
  gfx::DeviceContext& dc = *paint.dc();
  const gfx::Rect& client = paint.client();
  FillWithBrush(
      dc, client,
      ExchangeControlColors(window, paint.hdc(), kWmCtlColorStatic, GetSysColor(kColor3dFace)));
  // The glyph's top sits half the spare height down, so the glyph is centred vertically at the
  // left edge.
  const gfx::Point glyph{client.left, client.top + (client.height() - kCheckGlyphSize) / 2};
  // A pushed box draws its glyph dimmed, as a disabled one does.
  const bool dimmed = look.pushed || !IsWindowEnabled(window);
  if (kind == kBsRadioButton || kind == kBsAutoRadioButton) {
    DrawRadioGlyph(dc, glyph, look.check == kBstChecked, dimmed);
  } else {
    const CheckMark mark = look.check == kBstChecked         ? CheckMark::kChecked
                           : look.check == kBstIndeterminate ? CheckMark::kIndeterminate
                                                             : CheckMark::kNone;
    DrawCheckBoxGlyph(dc, glyph, mark, dimmed);
  }
  const std::string text = WindowTextOf(window);
  const unsigned format = gfx::kDtVCenter | gfx::kDtSingleLine;
  gfx::Rect area{client.left + kCheckGlyphSize + 4, client.top, client.right, client.bottom};
  dc.DrawText(text, &area, format);
  if (look.focused && !text.empty()) {
    gfx::Rect bounds = area;
    // Measures the caption as drawn, then wraps it one pixel out on each side, centred vertically
    // like the text, with its right edge kept within the client.
    dc.DrawText(text, &bounds, format | gfx::kDtCalcRect);
    const int top = area.top + (area.height() - bounds.height()) / 2;
    DrawFocusRect(dc, {bounds.left - 1, top - 1, std::min(bounds.right + 1, client.right),
                       top + bounds.height() + 1});
  }
}

void PaintGroupBox(PLATFORM_HWND window, const ControlPaint& paint) {
  gfx::DeviceContext& dc = *paint.dc();
  const gfx::Rect& client = paint.client();
  const gfx::Brush brush =
      ExchangeControlColors(window, paint.hdc(), kWmCtlColorStatic, GetSysColor(kColor3dFace));
  const std::string text = WindowTextOf(window);
  // The frame's top line runs through the middle of the caption's height.
  const int text_height = dc.font().metrics().height;
  DrawEtchedEdge(dc, {client.left, client.top + text_height / 2, client.right, client.bottom});
  if (text.empty())
    return;
  // The caption is inset 8 pixels from each side.
  gfx::Rect caption{client.left + 8, client.top, client.right - 8, client.top + text_height};
  gfx::Rect bounds = caption;
  dc.DrawText(text, &bounds, gfx::kDtSingleLine | gfx::kDtCalcRect);
  // The caption interrupts the frame line, with a little room either side.
  FillWithBrush(
      dc, {bounds.left - 2, bounds.top, std::min(bounds.right + 2, client.right), bounds.bottom},
      brush);
  dc.DrawText(text, &caption, gfx::kDtSingleLine);
}

}  // namespace

void PaintButton(PLATFORM_HWND window, const ControlPaint& paint, const ButtonLook& look) {
  // Kinds outside the cases below draw nothing.
  const uint32_t kind = StyleOf(window) & kBsTypeMask;
  switch (kind) {
    case kBsPushButton:
    case kBsDefPushButton:
      PaintPushButton(window, paint, look, kind == kBsDefPushButton);
      break;
    case kBsGroupBox:
      PaintGroupBox(window, paint);
      break;
    case kBsCheckBox:
    case kBsAutoCheckBox:
    case kBsRadioButton:
    case kBsAutoRadioButton:
    case kBs3State:
    case kBsAuto3State:
      PaintCheckOrRadio(window, paint, look, kind);
      break;
    default:
      break;
  }
}

}  // namespace platform::ui
