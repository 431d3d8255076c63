/*
 * The list is filled from candidates stored before the modal run, because the controls are bound
 * only once OnInitDialog runs. Every way out sets chosen_line_ before EndDialog: Ignore and OK
 * both end with kIdOk, so callers tell them apart only by chosen_line(), and Cancel alone ends
 * with kIdCancel.
 */
#include "routewell/geocoding/geocode_match_dialog.h"

#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "routewell/resources.h"

namespace routewell {
namespace {

constexpr int kListId = 2022;
constexpr int kAddressId = 2023;
constexpr int kStatusId = 2024;
constexpr int kResultId = 2025;
constexpr int kIgnoreId = 3;

}  // namespace

// No owner of its own: like any modal dialog it belongs to the active window, the GIS's.
CGeocodeMatchDlg::CGeocodeMatchDlg()
    : CDialog(Resources(), kGeocodeMatchTemplate, platform::ui::GetActiveWindow()) {
  // Ignore ends the dialog as OK with no line, which the caller reads as not geocoded rather than
  // as cancelling the run.
  OnCommand(kIgnoreId, platform::ui::kBnClicked, [this] {
    chosen_line_ = -1;
    EndDialog(platform::kIdOk);
  });
  // A double-click on a line accepts it just as OK does.
  OnCommand(kListId, platform::ui::kLbnDblClk, [this] { AcceptSelection(); });
}

void CGeocodeMatchDlg::AddCandidate(std::string text) {
  // Lines past kMaxCandidates are dropped silently.
  if (candidate_count_ >= kMaxCandidates)
    return;
  candidates_[static_cast<size_t>(candidate_count_)] = std::move(text);
  ++candidate_count_;
}

void CGeocodeMatchDlg::DoDataExchange(platform::ui::CDataExchange* exchange) {
  platform::ui::DDX_Control(exchange, kStatusId, status_label_);
  platform::ui::DDX_Control(exchange, kListId, list_);
  platform::ui::DDX_Control(exchange, kAddressId, address_label_);
  platform::ui::DDX_Control(exchange, kResultId, result_label_);
}

bool CGeocodeMatchDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.ResetContent();
  for (int32_t line = 0; line < candidate_count_; ++line)
    list_.AddString(candidates_[static_cast<size_t>(line)]);
  // The first line is preselected, so a plain OK accepts it.
  list_.SetCurSel(0);
  address_label_.SetWindowText(address_text_);
  status_label_.SetWindowText(status_text_);
  result_label_.SetWindowText(result_text_);
  return true;
}

void CGeocodeMatchDlg::AcceptSelection() {
  // The selected line is 0-based and indexes the caller's own line-to-result mapping.
  chosen_line_ = list_.GetCurSel();
  EndDialog(platform::kIdOk);
}

void CGeocodeMatchDlg::OnOK() {
  AcceptSelection();
}

void CGeocodeMatchDlg::OnCancel() {
  // Cancel asks first; any answer other than Yes keeps the dialog open.
  if (platform::MessageBox(GetSafeHwnd(), "Cancel Geocoding?", "Geocode",
                           platform::kMbYesNo | platform::kMbIconQuestion) != platform::kIdYes) {
    return;
  }
  chosen_line_ = -1;
  EndDialog(platform::kIdCancel);
}

}  // namespace routewell
