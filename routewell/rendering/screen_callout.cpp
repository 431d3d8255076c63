// PENDING: replaced by the call-out work when it is merged.
#include "routewell/rendering/screen_callout.h"
namespace routewell {
void EraseScreenCallout() {}
}  // namespace routewell
