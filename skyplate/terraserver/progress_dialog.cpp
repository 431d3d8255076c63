/*
 * Keeps at most one modeless progress window through a function-local SingleModeless holder.
 * Showing, hiding and querying the window all go through that holder. OnInitDialog sends the
 * window a private message, and its handler starts the looping animation. On final destruction the
 * window removes itself from the holder and deletes itself.
 */
#include "skyplate/terraserver/progress_dialog.h"

#include "platform/ui/controls/animation_control.h"
#include "platform/ui/framework/single_modeless.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "skyplate/resources.h"

namespace skyplate {
namespace {

platform::ui::SingleModeless<CWebProgressDlg>& Current() {
  // A function-local static is built on first use, so the holder exists before any window is
  // shown.
  static platform::ui::SingleModeless<CWebProgressDlg> current;
  return current;
}

}  // namespace

CWebProgressDlg::CWebProgressDlg(PLATFORM_HWND owner, std::string message)
    : CDialog(Resources(), kTemplate, owner),
      message_(message.empty() ? kDefaultText : std::move(message)) {
  OnMessage(kStartAnimation, [this](uintptr_t, intptr_t, intptr_t* result) {
    StartAnimation();
    *result = 0;
    return true;
  });
}

void CWebProgressDlg::DoDataExchange(platform::ui::CDataExchange* exchange) {
  platform::ui::DDX_Control(exchange, kAnimation, animation_);
  platform::ui::DDX_Text(exchange, kMessage, message_);
}

bool CWebProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SendMessage(kStartAnimation);
  return true;
}

void CWebProgressDlg::StartAnimation() {
  const auto clip = resources().File("AVI", kClip);
  if (clip && animation_.Open(*clip)) {
    // If the clip cannot be found or opened, an error box is shown instead.
    animation_.Play(0, 0xFFFF, static_cast<unsigned>(-1));  // first to last, without end
    return;
  }
  platform::MessageBox(0, "Error loading AVI", "", platform::kMbOk);
}

void CWebProgressDlg::PostNcDestroy() {
  // Forget runs before delete, so the holder never hands out a pointer to a destroyed dialog.
  Current().Forget(this);
  delete this;
}

void ShowProgressDialog(PLATFORM_HWND owner, const std::string& message) {
  Current().Show(owner, message);
}

void HideProgressDialog() {
  Current().Hide();
}

CWebProgressDlg* CurrentProgressDialog() {
  return Current().current();
}

}  // namespace skyplate
