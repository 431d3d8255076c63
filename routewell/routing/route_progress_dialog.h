// The small window shown while the engine calculates a route or a drive-time zone: a caption
// naming the calculation and a looping animation, modeless, without a close box, at most one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace routewell {

class CRouteProgressDlg : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 2033;
  static constexpr int kAnimation = 2050;
  static constexpr int kRouteClip = 2048;
  static constexpr int kDriveTimeClip = 2049;
  static constexpr int16_t kRouteKind = 1;

  // 'kind' 1 is a route; any other a drive-time zone.
  CRouteProgressDlg(PLATFORM_HWND owner, std::string caption, int16_t kind);

  const std::string& caption() const { return caption_; }
  int16_t kind() const { return kind_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;
  void PostNcDestroy() override;

 private:
  platform::ui::CAnimateCtrl animation_;
  std::string caption_;
  int16_t kind_;
};

// The caption of a calculation: "Calculating Shortest Route" or "Calculating Quickest Route"
// for a route (kind 1), "Calculating Drivetime" for anything else.
std::string RouteProgressCaption(bool shortest, int16_t kind);

// Destroys the current progress window, if any, and shows a new one owned by 'owner', with the
// keyboard focus.
void ShowRouteProgress(PLATFORM_HWND owner, bool shortest, int16_t kind);
// Destroys the current progress window; nothing when there is none.
void HideRouteProgress();
// The current progress window, or nullptr.
CRouteProgressDlg* CurrentRouteProgress();

}  // namespace routewell
