// The GIS's automation object as the host program offers it to Routewell: it keeps the
// callback object registered with it and reports status-bar texts to it, finding the
// callback's member by name as the GIS does.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/com/dispatch_object.h"

namespace host {

class GisAutomation : public platform::com::DispatchObject {
 public:
  bool has_callback() const { return static_cast<bool>(callback_); }
  // The callback's answer to a status text; nothing without a callback or when it fails.
  std::optional<int32_t> ReportStatusText(std::string_view text) const;

 protected:
  platform::com::Variant Call(platform::com::DispId member, uint16_t kind,
                              const platform::com::Arguments& arguments) override;

 private:
  platform::com::DispatchRef callback_;
};

}  // namespace host
