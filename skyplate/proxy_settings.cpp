/*
 * Fills the proxy settings from the host's call. An empty host clears the address and host and
 * puts the port back to kNoProxyPort. Any other host gives "host:port" and the host alone, each
 * cut to its buffer size.
 */
#include "skyplate/proxy_settings.h"

#include "common/c_text.h"

namespace skyplate {

void SetUpProxyServer(ProxySettings& proxy, std::string_view host, int32_t port,
                      std::string_view user_name, std::string_view password) {
  using common::FitToBuffer;
  if (host.empty()) {
    proxy.address.clear();
    proxy.host.clear();
    proxy.port = kNoProxyPort;
  } else {
    const std::string address = std::string(host) + ":" + std::to_string(port);
    proxy.address = FitToBuffer(address, kProxyAddressSize);
    proxy.host = FitToBuffer(host, kProxyHostSize);
    proxy.port = port;
  }
  proxy.user_name = FitToBuffer(user_name, kProxyCredentialSize);
  proxy.password = FitToBuffer(password, kProxyCredentialSize);
}

}  // namespace skyplate
