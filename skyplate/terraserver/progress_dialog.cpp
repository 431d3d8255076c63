#include "skyplate/terraserver/progress_dialog.h"

#include "platform/ui/controls/animation_control.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "skyplate/resources.h"

namespace skyplate {
namespace {

CWebProgressDlg*& Current() {
  static CWebProgressDlg* current = nullptr;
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
    animation_.Play(0, 0xFFFF, static_cast<unsigned>(-1));  // first to last, without end
    return;
  }
  platform::MessageBox(0, "Error loading AVI", "", platform::kMbOk);
}

void CWebProgressDlg::PostNcDestroy() {
  if (Current() == this)
    Current() = nullptr;
  delete this;
}

void ShowProgressDialog(PLATFORM_HWND owner, const std::string& message) {
  HideProgressDialog();
  auto* dialog = new CWebProgressDlg(owner, message);
  if (!dialog->Create()) {
    delete dialog;
    return;
  }
  dialog->ShowWindow(platform::ui::kSwShow);
  platform::ui::SetFocus(dialog->GetSafeHwnd());
  Current() = dialog;
}

void HideProgressDialog() {
  if (CWebProgressDlg* dialog = Current()) {
    Current() = nullptr;
    dialog->DestroyWindow();  // the dialog deletes itself when its window is gone
  }
}

CWebProgressDlg* CurrentProgressDialog() {
  return Current();
}

}  // namespace skyplate
