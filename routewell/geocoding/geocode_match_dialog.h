// The dialog that puts an address the engine could not match cleanly before the user: the
// engine's candidates in a list to accept one of, or the choice to ignore the address or to
// cancel the whole geocoding run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace routewell {

inline constexpr int kGeocodeMatchTemplate = 2004;

class CGeocodeMatchDlg : public platform::ui::CDialog {
 public:
  static constexpr int32_t kMaxCandidates = 256;

  CGeocodeMatchDlg();

  // Adds a line to the list (beyond kMaxCandidates lines nothing more is added).
  void AddCandidate(std::string text);
  void SetAddressText(std::string text) { address_text_ = std::move(text); }
  void SetStatusText(std::string text) { status_text_ = std::move(text); }
  void SetResultText(std::string text) { result_text_ = std::move(text); }

  // After the modal run: the accepted line (0-based), or -1 when none was (Ignore, Cancel, an
  // empty list).
  int32_t chosen_line() const { return chosen_line_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;

 private:
  void AcceptSelection();

  std::array<std::string, kMaxCandidates> candidates_;
  std::string address_text_;
  std::string status_text_;
  std::string result_text_;
  int32_t chosen_line_ = -1;
  int32_t candidate_count_ = 0;
  platform::ui::CStatic status_label_;
  platform::ui::CListBox list_;
  platform::ui::CStatic address_label_;
  platform::ui::CStatic result_label_;
};

}  // namespace routewell
