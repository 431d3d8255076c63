// The attempt loop of every premium operation: one attempt per endpoint, each with a proxy of
// its own, starting at the current endpoint and moving the index on after every attempt that
// did not answer 200. The index is never wrapped here; the next configuration does that, so
// an operation starts where the last one found an answer, or one further after a loop that
// failed everywhere.
#pragma once

#include "skyplate/module_values.h"
#include "skyplate/premium/premium_endpoints.h"
#include "skyplate/premium/premium_service_proxy.h"

namespace skyplate {

struct AttemptOutcome {
  int http_status = -1;    // the last attempt's status, -1 when no answer came
  bool succeeded = false;  // the last attempt's call wrote its result
};

// Runs `call(proxy)` (true when the call succeeded) once per attempt.
template <typename Call>
AttemptOutcome RunAttemptLoop(PremiumEndpoints& endpoints, const ProxySettings& proxy_settings,
                              Call call) {
  AttemptOutcome outcome;
  for (size_t attempt = 0; attempt < endpoints.urls.size(); ++attempt) {
    PremiumImageryService::CPremiumImageryService proxy;
    ConfigurePremiumClient(proxy, endpoints, proxy_settings);
    outcome.succeeded = call(proxy);
    outcome.http_status = proxy.GetStatusCode();
    proxy.Cleanup();
    if (outcome.http_status == PremiumImageryService::kHttpOk)
      break;
    ++endpoints.current_index;
  }
  return outcome;
}

}  // namespace skyplate
