// A message box with a check box that asks not to show the message again. The host script
// keeps the answer and decides whether to show the box next time.
#pragma once

#include <string>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace common {

struct CheckedBoxLayout {
  int template_id;
  int message_id;
  int check_id;
};

class CCheckedMessageBox : public platform::ui::CDialog {
 public:
  CCheckedMessageBox(const platform::ui::ModuleResources& resources, const CheckedBoxLayout& layout,
                     PLATFORM_HWND owner, std::string message, std::string caption, bool show_check,
                     std::string button_text);

  // Runs the box: 1 when it was closed with the button and the box ticked, else 0.
  int Run();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;

 private:
  CheckedBoxLayout layout_;
  std::string message_;
  std::string caption_;
  bool show_check_;
  std::string button_text_;
  int check_result_ = 0;
  platform::ui::CStatic message_static_;
  platform::ui::CButton check_;
  platform::ui::CButton button_;
};

}  // namespace common
