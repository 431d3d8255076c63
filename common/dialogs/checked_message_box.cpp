/*
 * Modal message box laid out by caller-supplied template and control ids. OnInitDialog fills the
 * message, caption and optional button text and shows or hides the check box. Only OnOK records
 * the check, so Run returns 0 for any other way out.
 */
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
      // The information icon sits at (10, 10) of the client area; with no device context only the
      // Begin/EndPaint pair runs.
      DrawSystemIcon(*dc, 10, 10, SystemIcon::kInformation);
    }
    EndPaint(GetSafeHwnd(), &paint);
    *result = 0;
    return true;
  });
}

int CCheckedMessageBox::Run() {
  // DoModal's own result is dropped; the answer is check_result_ alone.
  DoModal();
  return check_result_;
}

void CCheckedMessageBox::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, layout_.message_id, message_static_);
  DDX_Control(exchange, layout_.check_id, check_);
  DDX_Control(exchange, platform::kIdOk, button_);
}

bool CCheckedMessageBox::OnInitDialog() {
  CDialog::OnInitDialog();
  message_static_.SetWindowText(message_);
  SetWindowText(caption_);
  // An empty text keeps the template's button caption.
  if (!button_text_.empty())
    button_.SetWindowText(button_text_);
  check_.ShowWindow(show_check_ ? kSwShow : kSwHide);
  return true;
}

void CCheckedMessageBox::OnOK() {
  // Any state but unchecked, an indeterminate one included, counts as ticked.
  check_result_ = check_.GetCheck() != kBstUnchecked ? 1 : 0;
  EndDialog(platform::kIdOk);
}

}  // namespace common
