/*
 * Registers two handlers at construction. One copies the worker's credits text into the credits
 * control when the posted message arrives. The other marks the guard closed on destroy, so a
 * worker that finishes late drops its result. OnInitDialog shows a placeholder and then starts the
 * worker, whose answer CreditsText formats.
 */
#include "skyplate/about_box_with_credits.h"

#include <cstdio>
#include <utility>

#include "platform/ui/message_ids.h"
#include "platform/ui/window_state.h"

namespace skyplate {
namespace {

// The credits have arrived.
constexpr unsigned kWmCreditsArrived = platform::ui::kWmApp + 0x4A;

}  // namespace

CAboutBoxWithCredits::CAboutBoxWithCredits(const platform::ui::ModuleResources& resources,
                                           std::string title, PLATFORM_HWND owner,
                                           DialogGuard guard, CreditCheck check_credits)
    : CAboutBox(resources, std::move(title), owner),
      guard_(guard),
      check_credits_(std::move(check_credits)) {
  // The flag is cleared here, before OnInitDialog starts the worker, so a result that arrives
  // quickly is not dropped.
  guard_.MarkOpen();
  OnMessage(kWmCreditsArrived, [this](uintptr_t, intptr_t, intptr_t* result) {
    // Read under the guard's lock, the same lock under which the worker writes the slot.
    const std::string text = TakeWorkerResult(guard_, *credits_text_);
    platform::ui::SetWindowText(GetDlgItem(kCredits), text.c_str());
    *result = 0;
    return true;
  });
  OnMessage(platform::ui::kWmDestroy, [this](uintptr_t, intptr_t, intptr_t*) {
    guard_.MarkClosed();
    return false;
  });
}

std::string CAboutBoxWithCredits::CreditsText(double credits) {
  // For example, 12.5 gives "12.50", -1 gives "Unknown account" and -2 gives "Not available...".
  if (credits >= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf", credits);
    return text;
  }
  return credits == -1 ? "Unknown account" : "Not available...";
}

bool CAboutBoxWithCredits::OnInitDialog() {
  platform::ui::SetWindowText(GetDlgItem(kCredits), "Retrieving...");
  const bool result = CAboutBox::OnInitDialog();
  StartDialogWorker<std::string>(guard_, GetSafeHwnd(), kWmCreditsArrived, credits_text_,
                                 [check = check_credits_] { return CreditsText(check()); });
  return result;
}

}  // namespace skyplate
