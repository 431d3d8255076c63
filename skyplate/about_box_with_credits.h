// Skyplate's About box: the common About box plus the premium image credits remaining, asked of
// the service in the background while the box is open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/dialogs/about_box.h"
#include "skyplate/dialog_worker.h"

namespace skyplate {

class CAboutBoxWithCredits : public common::CAboutBox {
 public:
  static constexpr int kCredits = 1017;

  // Asks the service for the account's credits (negative values are statuses); runs on the
  // worker's own thread.
  using CreditCheck = std::function<double()>;

  CAboutBoxWithCredits(const platform::ui::ModuleResources& resources, std::string title,
                       PLATFORM_HWND owner, DialogGuard guard, CreditCheck check_credits);

  // The text the box shows for a credits answer.
  static std::string CreditsText(double credits);

 protected:
  bool OnInitDialog() override;

 private:
  DialogGuard guard_;
  CreditCheck check_credits_;
  std::shared_ptr<std::string> credits_text_ = std::make_shared<std::string>();
};

}  // namespace skyplate
