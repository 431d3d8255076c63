// The premium account identifier: empty until a premium request needs it, then read from the
// machine-wide settings and kept for the life of the library. Dialogs' worker threads read it
// too, so it is guarded.
#pragma once

#include <mutex>
#include <string>

#include "platform/ui/win_app.h"

namespace skyplate {

// Where the identifier is provisioned: HKLM\SOFTWARE\Quillmark\AerolithMapInfo\Premium,
// value "AccountID"; at most 23 characters are used.
inline constexpr char kAccountSection[] = "Premium";
inline constexpr char kAccountValue[] = "AccountID";
inline constexpr size_t kMaxAccountIdentifier = 23;

class AccountIdentifier {
 public:
  // The identifier, read from the settings first when it is still empty.
  std::string Load(const platform::CWinApp& app);
  // The identifier as it stands, possibly empty.
  std::string Current() const;

 private:
  mutable std::mutex mutex_;
  std::string value_;
};

}  // namespace skyplate
