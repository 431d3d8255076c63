// The premium service's endpoints: the list built once at initialisation from the machine-wide
// "AerolithPIWSHTTP0" to "AerolithPIWSHTTP9" settings and four built-in loopback endpoints,
// the current index that carries over from one operation to the next, and the configuration of
// a proxy for one attempt.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/win_app.h"
#include "skyplate/premium/premium_service_proxy.h"
#include "skyplate/proxy_settings.h"

namespace skyplate {

inline constexpr size_t kMaxPremiumEndpoints = 10;
inline constexpr size_t kMaxPremiumEndpointUrlLength = 127;
inline constexpr uint32_t kPremiumSocketTimeoutMs = 20'000;
// The built-in endpoints' hosts, in the order they are tried: two names, two addresses.
inline constexpr std::array<const char*, 4> kBuiltInPremiumHosts = {
    "piws1.skyplate.localhost", "piws2.skyplate.localhost", "127.0.0.2", "127.0.0.3"};

struct PremiumEndpoints {
  std::vector<std::string> urls;
  // Changed only by the attempt loop and the configuration step. Worker threads of dialogs
  // may run a loop while the host's thread waits, hence atomic.
  std::atomic<int32_t> current_index{0};
};

// The list from the ten setting values, numbered 0 to 9: empty ones are skipped, one starting
// with exactly "http:" is taken as it is, any other is a host (and port) put into the
// service's address. The built-in endpoints follow; a full list takes no more. An address
// longer than 127 characters is left out.
std::vector<std::string> BuildPremiumEndpointList(
    const std::array<std::string, kMaxPremiumEndpoints>& settings);

// Reads the settings from the machine-wide "System" section and builds the list; the index
// starts at 0.
void InitPremiumEndpoints(const platform::CWinApp& app, PremiumEndpoints& endpoints);

// Points a new proxy at the current endpoint (wrapping the index to 0 when it is past the
// end), sets the 20000 ms time-out, and sends through the proxy host when one is set.
void ConfigurePremiumClient(PremiumImageryService::CPremiumImageryService& proxy,
                            PremiumEndpoints& endpoints, const ProxySettings& proxy_settings);

}  // namespace skyplate
