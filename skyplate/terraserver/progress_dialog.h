// The progress window shown while an imagery request runs: a one-line message and a looping
// animation, modeless, at most one at a time.
#pragma once

#include <string>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace skyplate {

class CWebProgressDlg : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 1000;
  static constexpr int kAnimation = 1001;
  static constexpr int kMessage = 1005;
  static constexpr int kClip = 108;
  // The private message that starts the animation once the window is up.
  static constexpr unsigned kStartAnimation = 0x0400 + 112;
  static constexpr const char* kDefaultText = "Requesting map image from MSRMaps...";
  static constexpr const char* kPremiumText = "Requesting map from GlobeXplorer Image Server...";

  // An empty message becomes the default text.
  CWebProgressDlg(PLATFORM_HWND owner, std::string message);

  const std::string& message() const { return message_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;
  void PostNcDestroy() override;

 private:
  void StartAnimation();

  std::string message_;
  platform::ui::CAnimateCtrl animation_;
};

// Closes the current progress window, if any, and shows a new one with the message; it gets the
// keyboard focus and becomes the current one.
void ShowProgressDialog(PLATFORM_HWND owner, const std::string& message);
// Destroys the current progress window; nothing when there is none.
void HideProgressDialog();
// The current progress window, or nullptr.
CWebProgressDlg* CurrentProgressDialog();

}  // namespace skyplate
