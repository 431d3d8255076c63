/*
 * Runs the Default Map View dialog, which has seven radio buttons; a button's number minus
 * kChoiceOffset is the choice. OnInitDialog checks the button for the incoming choice. OnOK reads
 * the first checked button back into choice_. ShowDefaultMapViewDialog copies the result to the
 * caller only when the dialog ends with OK.
 */
#include "skyplate/terraserver/default_map_view_dialog.h"

#include "platform/ui/controls/button_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "skyplate/resources.h"

namespace skyplate {

using CDialog = platform::ui::CDialog;

CAerolithDefMapViewDlg::CAerolithDefMapViewDlg(PLATFORM_HWND parent, int16_t choice)
    : CDialog(Resources(), kTemplate, parent), choice_(choice) {}

bool CAerolithDefMapViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A choice outside the seven names no button: all stay cleared.
  const int checked = choice_ + kChoiceOffset;
  for (int id = kFirstChoiceButton; id <= kLastChoiceButton; ++id) {
    platform::ui::SendMessage(
        GetDlgItem(id), platform::ui::kBmSetCheck,
        id == checked ? platform::ui::kBstChecked : platform::ui::kBstUnchecked, 0);
  }
  return true;
}

void CAerolithDefMapViewDlg::OnOK() {
  int checked = 0;
  // The loop stops at the first checked button. When none is checked, checked stays 0 and choice_
  // becomes -1006.
  for (int id = kFirstChoiceButton; id <= kLastChoiceButton && checked == 0; ++id) {
    if (platform::ui::SendMessage(GetDlgItem(id), platform::ui::kBmGetCheck, 0, 0) ==
        platform::ui::kBstChecked) {
      checked = id;
    }
  }
  choice_ = static_cast<int16_t>(checked - kChoiceOffset);
  EndDialog(platform::kIdOk);
}

void ShowDefaultMapViewDialog(PLATFORM_HWND parent, int16_t* choice) {
  // A null pointer shows no dialog and changes nothing.
  if (choice == nullptr)
    return;
  CAerolithDefMapViewDlg dialog(parent, *choice);
  if (dialog.DoModal() == platform::kIdOk)
    *choice = dialog.choice();
}

}  // namespace skyplate
