/*
 * Reads the identifier lazily under its mutex and hands out copies, so worker threads never read
 * it while it is being written.
 */
#include "skyplate/premium/account_identifier.h"

#include "common/settings.h"

namespace skyplate {

std::string AccountIdentifier::Load(const platform::CWinApp& app) {
  const std::lock_guard lock(mutex_);
  // If the setting is empty, the value stays empty and the next Load reads it again.
  if (value_.empty())
    value_ = common::MachineSetting(app, kAccountSection, kAccountValue)
                 .substr(0, kMaxAccountIdentifier);
  return value_;
}

std::string AccountIdentifier::Current() const {
  const std::lock_guard lock(mutex_);
  return value_;
}

}  // namespace skyplate
