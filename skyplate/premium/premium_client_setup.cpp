// Pointing the premium service's client at the current endpoint for one attempt.
#include "skyplate/premium/premium_endpoints.h"

namespace skyplate {

void ConfigurePremiumClient(PremiumImageryService::CPremiumImageryService& proxy,
                            PremiumEndpoints& endpoints, const ProxySettings& proxy_settings) {
  if (endpoints.current_index < 0 ||
      static_cast<size_t>(endpoints.current_index) >= endpoints.urls.size())
    endpoints.current_index = 0;
  if (!endpoints.urls.empty())
    proxy.SetUrl(endpoints.urls[static_cast<size_t>(endpoints.current_index)]);
  proxy.SetTimeout(kPremiumSocketTimeoutMs);
  if (!proxy_settings.host.empty())
    proxy.SetProxy(proxy_settings.host, proxy_settings.port);
}

}  // namespace skyplate
