// The class framework's dialog: a CWnd run on one of the library's dialog templates, modal or
// modeless, with OK and Cancel handling and data exchange between members and controls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/framework/cwnd.h"
#include "platform/ui/module_resources.h"

namespace platform::ui {

class CDialog;

// One round of data exchange: 'save' reads the controls into members, otherwise members are
// put into the controls.
struct CDataExchange {
  CDialog* dialog;
  bool save;
};

class CDialog : public CWnd {
 public:
  CDialog(const ModuleResources& resources, int template_id, PLATFORM_HWND owner = 0);

  // Runs the dialog modally; its EndDialog result, or -1 when the template is missing.
  intptr_t DoModal();
  // Creates the dialog modeless; false when the template is missing or creation fails.
  bool Create();
  // Ends a modal dialog with a result; hides a modeless one.
  void EndDialog(intptr_t result);
  // Exchanges data with the controls (see CDataExchange); true when it succeeded.
  bool UpdateData(bool save = true);

  const ModuleResources& resources() const { return resources_; }

 protected:
  // Puts the members into the controls; true lets the dialog set the focus.
  virtual bool OnInitDialog();
  // Reads the controls and ends the dialog with IDOK.
  virtual void OnOK();
  // Ends the dialog with IDCANCEL.
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* exchange);

  intptr_t WindowProc(unsigned message, uintptr_t wparam, intptr_t lparam) override;

  PLATFORM_HWND owner() const { return owner_; }
  int template_id() const { return template_id_; }

 private:
  static intptr_t DialogProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam,
                             intptr_t lparam);

  const ModuleResources& resources_;
  int template_id_;
  PLATFORM_HWND owner_;
};

// Data exchange helpers: a control's text, a check box's state (0 or 1), and attaching a
// control object to its control the first time.
void DDX_Text(CDataExchange* exchange, int id, std::string& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

}  // namespace platform::ui
