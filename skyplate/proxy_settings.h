// The proxy that every network request of Skyplate goes through, as the host's scripts set it
// up: kept from one call to the next until set up again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyplate {

// Buffer sizes of the fields, terminating zero included; longer texts are cut to fit.
inline constexpr size_t kProxyAddressSize = 128;
inline constexpr size_t kProxyHostSize = 128;
inline constexpr size_t kProxyCredentialSize = 64;
inline constexpr int32_t kNoProxyPort = 80;

struct ProxySettings {
  std::string address;  // "host:port", or empty for no proxy
  std::string host;     // the host alone
  int32_t port = kNoProxyPort;
  std::string user_name;
  std::string password;
};

// Sets the proxy up: a host and port, or no proxy at all for an empty host. The user name and
// password are replaced in both cases, so they outlive a cleared proxy.
void SetUpProxyServer(ProxySettings& proxy, std::string_view host, int32_t port,
                      std::string_view user_name, std::string_view password);

}  // namespace skyplate
