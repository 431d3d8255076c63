#include <gtest/gtest.h>

#include "platform/net/connect_to.h"

namespace platform::net {
void PrintTo(const Endpoint& endpoint, std::ostream* out) {
  *out << endpoint.host << ":" << endpoint.port;
}
}  // namespace platform::net

namespace {

using platform::net::ClassifyHostName;
using platform::net::ConnectToTable;
using platform::net::Endpoint;
using platform::net::MapEndpoint;
using platform::net::NameKind;
using platform::net::ParseConnectToTable;

ConnectToTable Table(const char* text) {
  auto table = ParseConnectToTable(text);
  EXPECT_TRUE(table.ok()) << text;
  return table.ok() ? *table : ConnectToTable{};
}

TEST(NetConnectToTest, FirstMatchingEntryDecidesWhereAConnectionGoes) {
  const ConnectToTable table = Table(
      " imagery.example:80:127.0.0.1:8080 , , IMAGERY.example:81:svc.localhost:,"
      ":443:[::1]:9443, ::other.test:1");
  struct Case {
    Endpoint asked;
    Endpoint expected;
  } const cases[] = {
      {{"imagery.example", 80}, {"127.0.0.1", 8080}},
      {{"Imagery.Example.", 80}, {"127.0.0.1", 8080}},   // case and a trailing dot do not matter
      {{"imagery.example", 81}, {"svc.localhost", 81}},  // empty port keeps the port
      {{"anything.test", 443}, {"[::1]", 9443}},         // empty host matches any host
      {{"else.test", 7}, {"other.test", 1}},             // empty host and port match all
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapEndpoint(table, c.asked), c.expected) << c.asked.host << ":" << c.asked.port;
  EXPECT_EQ(MapEndpoint({}, {"a.test", 80}), (Endpoint{"a.test", 80}));
}

TEST(NetConnectToTest, AMalformedEntryFailsTheWholeTable) {
  for (const char* text : {"imagery.example:80:127.0.0.1", "a:80:b:99999", "a:x:b:1", "a:80:b:0",
                           "a:80:b/evil:1", "a:80:b:1:2", "a@b:80:c:1"}) {
    const auto table = ParseConnectToTable(text);
    ASSERT_FALSE(table.ok()) << text;
    EXPECT_EQ(table.error().code, platform::net::kErrorInvalidParameter);
    EXPECT_NE(table.error().text.find("PLATFORM_CONNECT_TO"), std::string::npos);
  }
  EXPECT_TRUE(ParseConnectToTable("").ok());
  EXPECT_TRUE(ParseConnectToTable(" , ").ok());
}

TEST(NetConnectToTest, NameRulesDecideResolutionWithoutDns) {
  struct Case {
    const char* host;
    NameKind kind;
  } const cases[] = {
      {"localhost", NameKind::kLoopback},
      {"imagery.skyplate.localhost", NameKind::kLoopback},
      {"A.LOCALHOST.", NameKind::kLoopback},
      {"map.invalid", NameKind::kNeverResolves},
      {"invalid", NameKind::kNeverResolves},
      {"notlocalhost", NameKind::kOrdinary},
      {"localhost.example", NameKind::kOrdinary},
      {"127.0.0.1", NameKind::kAddress},
      {"[::1]", NameKind::kAddress},
      {"imagery.example", NameKind::kOrdinary},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyHostName(c.host), c.kind) << c.host;
}

TEST(NetConnectToTest, RoutesApplyTheTableToTheFirstHopAndTheNameRulesAfterIt) {
  const ConnectToTable table = Table(
      "imagery.example:80:svc.localhost:8080,proxy.example:3128:127.0.0.1:9000,"
      "gone.example:80:map.invalid:80");
  const auto direct = PlanRoute({"imagery.example", 80}, std::nullopt, table);
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(direct->first_hop, (Endpoint{"svc.localhost", 8080}));
  EXPECT_TRUE(direct->loopback_name);
  EXPECT_FALSE(direct->via_proxy);

  const auto proxied = PlanRoute({"imagery.example", 80}, Endpoint{"proxy.example", 3128}, table);
  ASSERT_TRUE(proxied.ok());
  EXPECT_EQ(proxied->first_hop, (Endpoint{"127.0.0.1", 9000}));
  EXPECT_TRUE(proxied->via_proxy);
  EXPECT_FALSE(proxied->loopback_name);

  for (const auto& [target, proxy] :
       {std::pair<Endpoint, std::optional<Endpoint>>{{"gone.example", 80}, std::nullopt},
        {{"map.invalid", 80}, std::nullopt},
        {{"map.invalid", 80}, Endpoint{"proxy.example", 3128}},
        {{"imagery.example", 80}, Endpoint{"proxy.invalid", 3128}}}) {
    const auto route = PlanRoute(target, proxy, table);
    ASSERT_FALSE(route.ok()) << target.host;
    EXPECT_EQ(route.error().code, platform::net::kErrorNameNotResolved);
  }
}

TEST(NetConnectToTest, HostAndPortTextsParseOrAreRefused) {
  using platform::net::ParseHostAndPort;
  EXPECT_EQ(ParseHostAndPort("proxy.example:3128", 80), (Endpoint{"proxy.example", 3128}));
  EXPECT_EQ(ParseHostAndPort(" proxy.example ", 80), (Endpoint{"proxy.example", 80}));
  EXPECT_EQ(ParseHostAndPort("[::1]:81", 80), (Endpoint{"[::1]", 81}));
  for (const char* bad : {"", "proxy:", "proxy:0", "proxy:70000", "http://proxy:80", "a b:1"})
    EXPECT_FALSE(ParseHostAndPort(bad, 80).has_value()) << bad;
}

}  // namespace
