// PENDING: replaced by the call-out work when it is merged.
#pragma once
namespace routewell {
void EraseScreenCallout();
}
