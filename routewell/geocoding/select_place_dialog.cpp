/*
 * Lets the user pick one candidate text from a modal list box. Texts are added with AddCandidate
 * before the dialog runs, and OnInitDialog then fills the list with them and selects the first
 * line. OK or a double click records the list's selection in chosen_line_; Cancel records -1.
 */
#include "routewell/geocoding/select_place_dialog.h"

#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "routewell/resources.h"

namespace routewell {

CSelectPlaceDlg::CSelectPlaceDlg()
    : CDialog(Resources(), kTemplate, platform::ui::GetActiveWindow()) {
  // A double click on a list line ends the dialog as OK does, with that line selected.
  OnCommand(kList, platform::ui::kLbnDblClk, [this] { OnOK(); });
}

void CSelectPlaceDlg::AddCandidate(std::string_view text) {
  if (count_ >= kMaxCandidates)
    return;
  // count_ stays at most kMaxCandidates, so the index is always inside texts_.
  texts_[static_cast<size_t>(count_++)] = std::string(text);
}

void CSelectPlaceDlg::DoDataExchange(platform::ui::CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  platform::ui::DDX_Control(exchange, kList, list_);
}

bool CSelectPlaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.ResetContent();
  for (int index = 0; index < count_; ++index)
    list_.AddString(texts_[static_cast<size_t>(index)]);
  // The first line is preselected so that OK with no further action chooses it.
  list_.SetCurSel(0);
  return true;
}

void CSelectPlaceDlg::OnOK() {
  // With an empty list there is no selection and the list box reports -1.
  chosen_line_ = list_.GetCurSel();
  EndDialog(platform::kIdOk);
}

void CSelectPlaceDlg::OnCancel() {
  chosen_line_ = -1;
  EndDialog(platform::kIdCancel);
}

}  // namespace routewell
