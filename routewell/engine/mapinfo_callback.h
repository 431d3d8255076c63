// The callback object that the GIS calls with its status-bar text, and the GIS's automation
// object that it is registered with.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_object.h"

namespace routewell {

// Answers "SetStatusText" (member 1), found by name: 1 when the text was taken as a cursor
// position ("47.6°, -122.3°" and the like), 0 for a text beginning with "Z" or "S". A position
// other than the last one takes the screen call-out off.
class CMICallback : public platform::com::DispatchObject {
 public:
  // The last cursor position taken from a status text; (0, 0) at load.
  double first() const { return first_; }
  double second() const { return second_; }

  // Takes a status text; the member's result.
  int32_t SetStatusText(std::string_view text);

 protected:
  platform::com::Variant Call(platform::com::DispId member, uint16_t kind,
                              const platform::com::Arguments& arguments) override;
  std::span<const platform::com::MemberName> Names() const override;

 private:
  double first_ = 0;
  double second_ = 0;
};

// The library's one callback object.
CMICallback& TheMICallback();

// Registers the callback with the GIS's automation object, which is held without a reference of
// its own (the GIS keeps it alive); a later call replaces it.
void AttachMapInfo(platform::com::Dispatch* mapinfo);

// Unregisters the callback (registering an empty object) and forgets the automation object.
void DetachMapInfo();

}  // namespace routewell
