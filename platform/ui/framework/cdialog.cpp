/*
 * Runs one of the library's dialog templates with the CDialog object passed as the creation
 * parameter. The static DialogProc acts only on the init message, where it attaches the object to
 * the new dialog window; from then on messages reach the object's WindowProc. WindowProc sends OK
 * and Cancel commands to the overridable handlers and lets attached controls answer colour
 * requests. Data exchange calls DoDataExchange with a direction flag: OnInitDialog fills the
 * controls and OnOK reads them back before ending the dialog.
 */
#include "platform/ui/framework/cdialog.h"
#include "platform/ui/controls/button_control.h"

#include "platform/ui/dialog.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
CDialog::CDialog(const ModuleResources& resources, int template_id, PLATFORM_HWND owner)
    : resources_(resources), template_id_(template_id), owner_(owner) {}

// Every other message answers 0, which leaves it to the dialog's default handling. Once
// SubclassWindow has swapped in CWnd::Route, later messages reach the object through that, so this
// procedure has work to do only once.
intptr_t CDialog::DialogProc(PLATFORM_HWND dialog, unsigned message, uintptr_t /*wparam*/,
                             intptr_t lparam) {
  if (message != kWmInitDialog)
    return 0;
  auto* object = reinterpret_cast<CDialog*>(lparam);
  object->SubclassWindow(dialog);
  return object->OnInitDialog() ? 1 : 0;
}

intptr_t CDialog::DoModal() {
  const DialogTemplate* dialog_template = resources_.Dialog(template_id_);
  if (dialog_template == nullptr)
    return -1;
  // The object's address travels in lparam to DialogProc, and Route later reaches the object by
  // pointer, so the object must outlive the dialog window.
  return DialogBoxIndirectParam(*dialog_template, &resources_, owner_, &CDialog::DialogProc,
                                reinterpret_cast<intptr_t>(this));
}

bool CDialog::Create() {
  const DialogTemplate* dialog_template = resources_.Dialog(template_id_);
  return dialog_template != nullptr &&
         CreateDialogIndirectParam(*dialog_template, &resources_, owner_, &CDialog::DialogProc,
                                   reinterpret_cast<intptr_t>(this)) != 0;
}

void CDialog::EndDialog(intptr_t result) {
  ::platform::ui::EndDialog(GetSafeHwnd(), result);
}

bool CDialog::UpdateData(bool save) {
  // UpdateData returns true whatever DoDataExchange does, so OnOK always ends the dialog once the
  // exchange returns.
  CDataExchange exchange{this, save};
  DoDataExchange(&exchange);
  return true;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true))
    EndDialog(kIdOk);
}

void CDialog::OnCancel() {
  EndDialog(kIdCancel);
}

void CDialog::DoDataExchange(CDataExchange* /*exchange*/) {}

intptr_t CDialog::WindowProc(unsigned message, uintptr_t wparam, intptr_t lparam) {
  // For these colour requests lparam is the control's window. Only a control attached to a CWnd
  // object can supply its own brush; any other control falls through to the default handling.
  if (message >= kWmCtlColorEdit && message <= kWmCtlColorStatic) {
    CWnd* control = FromHandlePermanent(static_cast<PLATFORM_HWND>(lparam));
    intptr_t brush = 0;
    if (control != nullptr && control->OnReflectedCtlColor(static_cast<uint32_t>(wparam), &brush)) {
      return brush;
    }
  }
  // OK and Cancel go to the overridable handlers, as every dialog class expects.
  if (message == kWmCommand && ((wparam >> 16) & 0xFFFF) == 0) {
    const int id = static_cast<int>(wparam & 0xFFFF);
    if (id == kIdOk) {
      OnOK();
      return 0;
    }
    if (id == kIdCancel) {
      OnCancel();
      return 0;
    }
  }
  return CWnd::WindowProc(message, wparam, lparam);
}

void DDX_Text(CDataExchange* exchange, int id, std::string& value) {
  const PLATFORM_HWND control = exchange->dialog->GetDlgItem(id);
  if (!exchange->save) {
    SetWindowText(control, value.c_str());
    return;
  }
  // The extra character leaves room for the terminator. Resizing to the count actually copied
  // drops it: for "abc" the buffer is 4 long, the copy returns 3, and value ends up "abc".
  std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
  value = std::move(text);
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
  const PLATFORM_HWND control = exchange->dialog->GetDlgItem(id);
  if (exchange->save) {
    // Any nonzero check state is stored as 1.
    value = SendMessage(control, kBmGetCheck, 0, 0) != 0 ? 1 : 0;
  } else {
    SendMessage(control, kBmSetCheck, value != 0 ? 1 : 0, 0);
  }
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  // A control that is already attached is left alone, so repeated UpdateData calls attach each
  // control only once.
  if (control.GetSafeHwnd() == 0)
    control.SubclassDlgItem(id, exchange->dialog);
}

}  // namespace platform::ui
