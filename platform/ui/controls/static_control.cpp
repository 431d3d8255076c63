/*
 * Paints and runs the "Static" window class. StaticProcedure hands each message, with the window's
 * StaticState, to HandleStatic through RunControlProcedure. HandleStatic first lets the shared
 * control handling answer, and also the mouse pass-through when SS_NOTIFY is not set. It then
 * paints, stores text and swaps the SS_BITMAP picture. Paint chooses by the kind in the low style
 * bits: text kinds fill the parent's background and lay out the text with TextFormat, SS_BITMAP
 * draws the stored picture, and the other kinds go to PaintShape. The picture handle stays in the
 * state between STM_SETIMAGE and painting, and FitToBitmap resizes the window each time it
 * changes.
 */
#include "platform/ui/controls/static_control.h"

#include "platform/gfx/text_layout.h"
#include "platform/ui/classic_edges.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/mouse_passthrough.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace platform::ui {
namespace {

// Per-window state; basics carries the font that painting uses.
struct StaticState {
  ControlBasics basics;
  Hgdiobj image = 0;  // the bitmap of SS_BITMAP
};

// Turns the style into DrawText flags. Word breaking is on for every kind except SS_LEFTNOWORDWRAP
// and SS_SIMPLE. For example, SS_CENTER | SS_NOPREFIX gives kDtExpandTabs | kDtCenter |
// kDtWordBreak | kDtNoPrefix.
unsigned TextFormat(uint32_t style) {
  unsigned format = gfx::kDtExpandTabs;
  switch (style & kSsTypeMask) {
    case kSsCenter:
      format |= gfx::kDtCenter | gfx::kDtWordBreak;
      break;
    case kSsRight:
      format |= gfx::kDtRight | gfx::kDtWordBreak;
      break;
    case kSsSimple:
      // This is an assignment, not an OR: SS_SIMPLE drops kDtExpandTabs and keeps the text on a
      // single line.
      format = gfx::kDtSingleLine;
      break;
    case kSsLeftNoWordWrap:
      break;
    default:
      format |= gfx::kDtWordBreak;
      break;
  }
  // SS_CENTERIMAGE also applies to text kinds, putting the text on one line centred vertically.
  if ((style & kSsCenterImage) != 0)
    format |= gfx::kDtSingleLine | gfx::kDtVCenter;
  if ((style & kSsNoPrefix) != 0)
    format |= gfx::kDtNoPrefix;
  if ((style & kSsEditControl) != 0)
    format |= gfx::kDtEditControl;
  return format;
}

// Text and pictures lie on the background the parent chooses.
void FillBackground(PLATFORM_HWND window, const ControlPaint& paint) {
  // The brush comes from ExchangeControlColors, which asks the parent with WM_CTLCOLORSTATIC and
  // the paint's DC; the 3D face colour is the default it is given.
  FillWithBrush(
      *paint.dc(), paint.client(),
      ExchangeControlColors(window, paint.hdc(), kWmCtlColorStatic, GetSysColor(kColor3dFace)));
}

// Rectangles, frames and etched lines in the colours of the classic look.
void PaintShape(gfx::DeviceContext& dc, const gfx::Rect& client, uint32_t kind) {
  switch (kind) {
    case kSsBlackRect:
      dc.FillRect(client, GetSysColor(kColor3dDkShadow));
      break;
    case kSsGrayRect:
      dc.FillRect(client, GetSysColor(kColor3dShadow));
      break;
    case kSsWhiteRect:
      dc.FillRect(client, GetSysColor(kColor3dHilight));
      break;
    case kSsBlackFrame:
      dc.FrameRect(client, GetSysColor(kColor3dDkShadow));
      break;
    case kSsGrayFrame:
      dc.FrameRect(client, GetSysColor(kColor3dShadow));
      break;
    case kSsWhiteFrame:
      dc.FrameRect(client, GetSysColor(kColor3dHilight));
      break;
    case kSsEtchedHorz:
      // Two one-pixel lines, shadow above highlight, give the etched look; the vertical kind does
      // the same with columns.
      dc.FillRect({client.left, 0, client.right, 1}, GetSysColor(kColor3dShadow));
      dc.FillRect({client.left, 1, client.right, 2}, GetSysColor(kColor3dHilight));
      break;
    case kSsEtchedVert:
      dc.FillRect({0, client.top, 1, client.bottom}, GetSysColor(kColor3dShadow));
      dc.FillRect({1, client.top, 2, client.bottom}, GetSysColor(kColor3dHilight));
      break;
    case kSsEtchedFrame:
      DrawEtchedEdge(dc, client);
      break;
    default:
      break;
  }
}

void Paint(PLATFORM_HWND window, const StaticState& state) {
  const ControlPaint paint(window, state.basics.font);
  // Without a device context nothing is painted.
  if (paint.dc() == nullptr)
    return;
  const uint32_t style = StyleOf(window);
  switch (style & kSsTypeMask) {
    case kSsLeft:
    case kSsCenter:
    case kSsRight:
    case kSsSimple:
    case kSsLeftNoWordWrap: {
      FillBackground(window, paint);
      gfx::Rect area = paint.client();
      paint.dc()->DrawText(WindowTextOf(window), &area, TextFormat(style));
      break;
    }
    case kSsBitmap:
      FillBackground(window, paint);
      if (const gfx::Bitmap* bitmap = BitmapOf(state.image)) {
        // Only SS_CENTERIMAGE keeps the control's size, and then the picture sits in its middle.
        const bool centred = (style & kSsCenterImage) != 0;
        // Example: a 100 by 50 client area and a 40 by 20 bitmap give the offset (30, 15). Without
        // SS_CENTERIMAGE, FitToBitmap has already given the window the bitmap's size, so the
        // picture starts at (0, 0).
        const gfx::Point at{centred ? (paint.client().width() - bitmap->width()) / 2 : 0,
                            centred ? (paint.client().height() - bitmap->height()) / 2 : 0};
        DrawPicture(*paint.dc(), at, *bitmap, paint.client());
      }
      break;
    default:
      // Rectangles, frames and etched lines; no background is filled first, because the shape
      // covers the client area.
      PaintShape(*paint.dc(), paint.client(), style & kSsTypeMask);
      break;
  }
}

// A bitmap control takes the bitmap's size for its client area.
void FitToBitmap(PLATFORM_HWND window, Hgdiobj image) {
  const gfx::Bitmap* bitmap = BitmapOf(image);
  // Skipped when the handle is not a bitmap, and for SS_CENTERIMAGE, which keeps the control's
  // size.
  if (bitmap == nullptr || (StyleOf(window) & kSsCenterImage) != 0)
    return;
  gfx::Rect outer{0, 0, bitmap->width(), bitmap->height()};
  // AdjustWindowRectEx grows the bitmap's rectangle by the frame that the styles add. The window
  // size passed to SetWindowPos then leaves a client area exactly the bitmap's size.
  AdjustWindowRectEx(&outer, StyleOf(window), false,
                     static_cast<uint32_t>(GetWindowLongPtr(window, kGwlExStyle)));
  SetWindowPos(window, 0, 0, 0, outer.width(), outer.height(),
               kSwpNoMove | kSwpNoZOrder | kSwpNoActivate);
}

intptr_t HandleStatic(StaticState& state, PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                      intptr_t lparam) {
  const bool is_bitmap = (StyleOf(window) & kSsTypeMask) == kSsBitmap;
  const bool notifies = (StyleOf(window) & kSsNotify) != 0;
  // Sent before the common handling, so the parent hears of the change even when that handling
  // answers WM_ENABLE itself.
  if (message == kWmEnable && notifies)
    NotifyParent(window, wparam != 0 ? kStnEnable : kStnDisable);
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  // Without SS_NOTIFY, a mouse message the pass-through takes goes to what lies beneath, so
  // STN_CLICKED below is sent only for clicks it does not take.
  if (!notifies && PassMouseMessageBeneath(window, message, wparam, lparam))
    return 0;
  switch (message) {
    case kWmPaint:
      Paint(window, state);
      return 0;
    case kWmSetText:
      return SetTextAndRepaint(window, wparam, lparam);
    case kWmGetDlgCode:
      return kDlgcStatic;
    case kWmLButtonDown:
      NotifyParent(window, kStnClicked);
      return 0;
    case kStmSetImage: {
      // Only a bitmap on an SS_BITMAP control is accepted; otherwise nothing changes and 0 comes
      // back.
      if (wparam != kImageBitmap || !is_bitmap)
        return 0;
      const Hgdiobj previous = state.image;
      // Only the handle is kept; BitmapOf looks up the bitmap again on each paint.
      state.image = static_cast<Hgdiobj>(lparam);
      FitToBitmap(window, state.image);
      Repaint(window);
      return previous;
    }
    case kStmGetImage:
      // Follows the same rule as STM_SETIMAGE: 0 for any other image type or kind of control.
      return wparam == kImageBitmap && is_bitmap ? state.image : 0;
    default:
      break;
  }
  // Messages not handled here fall through to the default window procedure.
  return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

intptr_t StaticProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                         intptr_t lparam) {
  // Gives each window its own StaticState and passes it to HandleStatic with the message.
  return RunControlProcedure<StaticState>(window, message, wparam, lparam, HandleStatic);
}

}  // namespace platform::ui
