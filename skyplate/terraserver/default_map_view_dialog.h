// The "Default Map View" dialog: the user picks the imagery a host script opens by default, one
// of three map service imagery types or four premium imagery regions.
#pragma once

#include <cstdint>

#include "platform/ui/framework/cdialog.h"

namespace skyplate {

class CAerolithDefMapViewDlg : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 1038;
  // The seven choices' radio buttons, one group; a choice is its button's number minus 1006.
  static constexpr int kFirstChoiceButton = 1007;
  static constexpr int kLastChoiceButton = 1013;
  static constexpr int kChoiceOffset = 1006;

  CAerolithDefMapViewDlg(PLATFORM_HWND parent, int16_t choice);

  // After OK: the checked button's number minus 1006, -1006 when none is checked.
  int16_t choice() const { return choice_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  int16_t choice_;
};

// Runs the dialog on *choice; only OK writes the new choice back.
void ShowDefaultMapViewDialog(PLATFORM_HWND parent, int16_t* choice);

}  // namespace skyplate
