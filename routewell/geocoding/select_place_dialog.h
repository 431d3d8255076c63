// "Select a Place": when several places or addresses lie under a click of the info tool, the
// user picks one of them from a list.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace routewell {

class CSelectPlaceDlg : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 2003;
  static constexpr int kList = 2021;
  static constexpr int kMaxCandidates = 256;

  // The dialog is owned by the active top-level window (the GIS's) when it runs.
  CSelectPlaceDlg();

  // Appends a candidate's text; beyond kMaxCandidates texts are ignored.
  void AddCandidate(std::string_view text);
  int candidate_count() const { return count_; }
  // The line chosen with OK (or a double click): the list's selection, -1 when none or after
  // Cancel.
  int chosen_line() const { return chosen_line_; }

 protected:
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  platform::ui::CListBox list_;
  std::array<std::string, kMaxCandidates> texts_;
  int count_ = 0;
  int chosen_line_ = -1;
};

}  // namespace routewell
