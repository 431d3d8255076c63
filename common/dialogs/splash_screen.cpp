/*
 * Splash dialog sized to its bitmap that starts a timer at init. When the timer fires, a
 * self-destroying splash destroys its window and then, in PostNcDestroy, runs on_gone and deletes
 * itself. The other kind sends itself a close, which stops the timer and falls through to the
 * default handling.
 */
#include "common/dialogs/splash_screen.h"

#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/painting.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"

namespace common {

using namespace platform::ui;

CSplashScreen::CSplashScreen(const ModuleResources& resources, const SplashStyle& style,
                             PLATFORM_HWND owner, std::function<void(CSplashScreen*)> on_gone)
    : CDialog(resources, style.template_id, owner), style_(style), on_gone_(std::move(on_gone)) {
  OnMessage(kWmPaint, [this](uintptr_t, intptr_t, intptr_t* result) {
    Paint();
    *result = 0;
    return true;
  });
  OnMessage(kWmTimer, [this](uintptr_t id, intptr_t, intptr_t* result) {
    // Default processing runs for every timer message, whether it is this splash's timer or not.
    Default();
    if (id != kTimerId)
      return false;
    *result = 0;
    if (style_.destroys_itself) {
      // A splash that owns an open modal dialog (it is disabled meanwhile) would take the dialog
      // with it; it stays until the dialog is answered, and the timer comes round again.
      if (!IsWindowEnabled(GetSafeHwnd()))
        return true;
      DestroyWindow();
    } else {
      SendMessage(kWmClose);
    }
    return true;
  });
  OnMessage(kWmClose, [this](uintptr_t, intptr_t, intptr_t* result) {
    *result = 0;
    if (closed_once_)
      return true;  // only the first close request counts
    closed_once_ = true;
    // A self-destroying splash keeps its timer until the destroy handler kills it.
    if (!style_.destroys_itself)
      KillTimer(kTimerId);
    return false;  // the default: cancel, which hides a modeless dialog
  });
  OnMessage(kWmDestroy, [this](uintptr_t, intptr_t, intptr_t*) {
    KillTimer(kTimerId);
    return false;
  });
}

bool CSplashScreen::OnInitDialog() {
  bitmap_ = resources().Bitmap(style_.bitmap_id);
  const int width = bitmap_ ? bitmap_->width() : 0;
  const int height = bitmap_ ? bitmap_->height() : 0;
  // The window is two pixels larger than the bitmap each way: 400 by 300 gives 402 by 302, and
  // with no bitmap it is 2 by 2.
  MoveWindow(GetSafeHwnd(), 0, 0, width + 2, height + 2, true);
  CenterWindow();
  CDialog::OnInitDialog();
  SetTimer(kTimerId, style_.timeout_ms);
  // Reset so that a splash shown again honours its next close.
  closed_once_ = false;
  return true;
}

void CSplashScreen::OnCancel() {
  EndDialog(platform::kIdCancel);
}

void CSplashScreen::Paint() {
  PaintStruct paint;
  const Hdc hdc = BeginPaint(GetSafeHwnd(), &paint);
  if (platform::gfx::DeviceContext* dc = DeviceContextOf(hdc); dc != nullptr && bitmap_) {
    platform::gfx::Bitmap copy = *bitmap_;
    const platform::gfx::DeviceContext source(copy);
    dc->BitBlt(0, 0, bitmap_->width(), bitmap_->height(), source, 0, 0);
  }
  EndPaint(GetSafeHwnd(), &paint);
}

void CSplashScreen::PostNcDestroy() {
  if (!style_.destroys_itself)
    return;
  if (on_gone_)
    on_gone_(this);
  // delete this requires the splash to have been made with new; on_gone runs first, while the
  // object is still whole.
  delete this;
}

}  // namespace common
