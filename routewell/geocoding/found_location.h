// PENDING: replaced by the find-location work when it is merged.
#pragma once

#include "platform/com/dispatch_ref.h"

namespace routewell {

void ClearFoundLocation();
void KeepFoundLocation(platform::com::DispatchRef marker);
void MarkFoundLocation();

}  // namespace routewell
