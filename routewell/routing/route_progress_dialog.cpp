/*
 * Keeps at most one progress dialog alive through a static SingleModeless holder.
 * ShowRouteProgress builds a caption from the request and hands it to the holder, and the dialog
 * removes itself from the holder when its window is finally destroyed.
 */
#include "routewell/routing/route_progress_dialog.h"

#include "platform/ui/framework/single_modeless.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_styles.h"
#include "routewell/resources.h"

namespace routewell {
namespace {

platform::ui::SingleModeless<CRouteProgressDlg>& Current() {
  static platform::ui::SingleModeless<CRouteProgressDlg> current;
  return current;
}

}  // namespace

CRouteProgressDlg::CRouteProgressDlg(PLATFORM_HWND owner, std::string caption, int16_t kind)
    : CDialog(Resources(), kTemplate, owner), caption_(std::move(caption)), kind_(kind) {}

void CRouteProgressDlg::DoDataExchange(platform::ui::CDataExchange* exchange) {
  platform::ui::DDX_Control(exchange, kAnimation, animation_);
}

bool CRouteProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(caption_);
  CenterWindow();
  // Kind 1 plays the route clip; any other kind plays the drive-time clip.
  const auto clip = resources().File("AVI", kind_ == kRouteKind ? kRouteClip : kDriveTimeClip);
  if (clip && animation_.Open(*clip))
    animation_.Play(0, 0xFFFF, static_cast<unsigned>(-1));  // first to last, without end
  else
    platform::MessageBox(0, "Error loading AVI", "", platform::kMbOk);
  return true;
}

void CRouteProgressDlg::PostNcDestroy() {
  // Forgetting before delete keeps the holder from handing out a deleted window.
  Current().Forget(this);
  delete this;
}

std::string RouteProgressCaption(bool shortest, int16_t kind) {
  if (kind != CRouteProgressDlg::kRouteKind)
    return "Calculating Drivetime";
  return shortest ? "Calculating Shortest Route" : "Calculating Quickest Route";
}

void ShowRouteProgress(PLATFORM_HWND owner, bool shortest, int16_t kind) {
  Current().Show(owner, RouteProgressCaption(shortest, kind), kind);
}

void HideRouteProgress() {
  Current().Hide();
}

CRouteProgressDlg* CurrentRouteProgress() {
  return Current().current();
}

}  // namespace routewell
