#include "common/dialogs/checked_message_box.h"

#include "platform/ui/controls/button_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/system_icons.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace common {

using namespace platform::ui;

CCheckedMessageBox::CCheckedMessageBox(const ModuleResources& resources,
                                       const CheckedBoxLayout& layout, PLATFORM_HWND owner,
                                       std::string message, std::string caption, bool show_check,
                                       std::string button_text)
    : CDialog(resources, layout.template_id, owner),
      layout_(layout),
      message_(std::move(message)),
      caption_(std::move(caption)),
      show_check_(show_check),
      button_text_(std::move(button_text)) {
  // The information icon left of the message.
  OnMessage(kWmPaint, [this](uintptr_t, intptr_t, intptr_t* result) {
    PaintStruct paint;
    const Hdc hdc = BeginPaint(GetSafeHwnd(), &paint);
    if (platform::gfx::DeviceContext* dc = DeviceContextOf(hdc)) {
      DrawSystemIcon(*dc, 10, 10, SystemIcon::kInformation);
    }
    EndPaint(GetSafeHwnd(), &paint);
    *result = 0;
    return true;
  });
}

int CCheckedMessageBox::Run() {
  DoModal();
  return check_result_;
}

bool CCheckedMessageBox::OnInitDialog() {
  CDialog::OnInitDialog();
  ::platform::ui::SetWindowText(GetDlgItem(layout_.message_id), message_.c_str());
  SetWindowText(caption_);
  if (!button_text_.empty()) {
    ::platform::ui::SetWindowText(GetDlgItem(platform::kIdOk), button_text_.c_str());
  }
  ::platform::ui::ShowWindow(GetDlgItem(layout_.check_id), show_check_ ? kSwShow : kSwHide);
  return true;
}

void CCheckedMessageBox::OnOK() {
  check_result_ =
      ::platform::ui::SendMessage(GetDlgItem(layout_.check_id), kBmGetCheck, 0, 0) != 0 ? 1 : 0;
  EndDialog(platform::kIdOk);
}

}  // namespace common
