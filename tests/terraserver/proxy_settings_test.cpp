/*
 * Checks how SetUpProxyServer fills a ProxySettings. Each text is cut to fit its field, and the
 * address is the host and port joined by a colon. An empty host clears the address and host and
 * sets the port to 80, while the user name and password still take their new values.
 */
#include "skyplate/proxy_settings.h"

#include <gtest/gtest.h>

namespace {

using skyplate::ProxySettings;
using skyplate::SetUpProxyServer;

TEST(ProxySettingsTest, TextsAreCutToTheirBuffersAndAnEmptyHostClearsOnlyTheProxy) {
  ProxySettings proxy;
  SetUpProxyServer(proxy, "proxy.example", 3128, "user", "pass");
  EXPECT_EQ(proxy.address, "proxy.example:3128");
  EXPECT_EQ(proxy.host, "proxy.example");
  EXPECT_EQ(proxy.port, 3128);
  EXPECT_EQ(proxy.user_name, "user");
  EXPECT_EQ(proxy.password, "pass");

  const std::string long_text(200, 'x');
  // A 200-character text keeps 127 characters for the address and host and 63 for the user name
  // and password; the port -1 is stored as given.
  SetUpProxyServer(proxy, long_text, -1, long_text, long_text);
  EXPECT_EQ(proxy.address, std::string(127, 'x'));
  EXPECT_EQ(proxy.host, std::string(127, 'x'));
  EXPECT_EQ(proxy.port, -1);
  EXPECT_EQ(proxy.user_name, std::string(63, 'x'));
  EXPECT_EQ(proxy.password, std::string(63, 'x'));

  // The address is cut as a whole, port and all.
  SetUpProxyServer(proxy, std::string(124, 'h'), 8080, "", "");
  // 124 characters plus ":8080" make 129, and cutting that to 127 leaves ":80".
  EXPECT_EQ(proxy.address, std::string(124, 'h') + ":80");

  SetUpProxyServer(proxy, "", 3128, "kept", "");
  EXPECT_EQ(proxy.address, "");
  EXPECT_EQ(proxy.host, "");
  EXPECT_EQ(proxy.port, 80);
  EXPECT_EQ(proxy.user_name, "kept");
  EXPECT_EQ(proxy.password, "");
}

}  // namespace
