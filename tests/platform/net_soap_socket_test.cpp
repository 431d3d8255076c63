// The socket-based SOAP client against purpose-made loopback servers: the request's exact
// bytes, directly and through a proxy, the connect-to table and name rules, time-outs and
// refused connections.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/base/environment.h"
#include "platform/net/connect_to.h"
#include "platform/net/request_options.h"
#include "platform/net/soap_socket_client.h"
#include "tests/platform/net_raw_server.h"

namespace {

using namespace platform::net;

// The Content-Length of 8 matches the eight bytes of "<a>b</a>". The answer has no Connection
// header, so the client may keep the connection.
const std::string kOkAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 8\r\n\r\n<a>b</a>";

class SoapSocketClientTest : public testing::Test {
 protected:
  // Both variables are cleared after every test, so a table or cap set in one test cannot reach
  // the next.
  void TearDown() override {
    platform::SetEnvironmentValue(kConnectToVariable, std::nullopt);
    platform::SetEnvironmentValue(kTimeoutCapVariable, std::nullopt);
  }
  static void Route(const std::string& table) {
    platform::SetEnvironmentValue(kConnectToVariable, table);
  }
};

// The expected bytes fix the header order and values, and that the body follows the blank line
// unchanged. Content-Length is 7 for "<body/>", and Host has no port because the URL's port is the
// default 80.
TEST_F(SoapSocketClientTest, WritesTheRequestByteForByteWithThePortOnlyWhenNot80) {
  net_test::RawServer server({kOkAnswer});
  Route("piws1.skyplate.localhost:80:127.0.0.1:" + std::to_string(server.port()));
  SoapSocketClient client;
  ASSERT_TRUE(client.SetUrl("http://piws1.skyplate.localhost/ws/Service.asmx?x=1"));
  ASSERT_TRUE(client.SendRequest("http://ns/Op", "<body/>"));
  EXPECT_EQ(client.status_code(), 200);
  EXPECT_EQ(client.response_body(), "<a>b</a>");
  EXPECT_EQ(server.LastRequest(),
            "POST /ws/Service.asmx?x=1 HTTP/1.1\r\n"
            "Host: piws1.skyplate.localhost\r\n"
            "Content-Length: 7\r\n"
            "Content-Type: text/xml; charset=utf-8\r\n"
            "SOAPAction: \"http://ns/Op\"\r\n"
            "Accept: text/xml\r\n"
            "User-Agent: Microsoft-ATL-Native/8.00\r\n"
            "\r\n"
            "<body/>");

  // The same client is pointed at a non-80 port, and Host must now carry that port.
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(server.port()) + "/p"));
  ASSERT_TRUE(client.SendRequest("a", ""));
  EXPECT_TRUE(server.LastRequest().starts_with(
      "POST /p HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
      "\r\nContent-Length: 0\r\n"));
}

TEST_F(SoapSocketClientTest, ThroughAProxyTheTargetIsNamedInAbsoluteForm) {
  net_test::RawServer proxy({kOkAnswer});
  Route("proxy.localhost:3128:127.0.0.1:" + std::to_string(proxy.port()));
  SoapSocketClient client;
  ASSERT_TRUE(client.SetUrl("http://piws2.skyplate.localhost:8080/ws/S.asmx"));
  // The URL is set before the proxy, and the proxy's own name goes through the connect-to table.
  client.SetProxy("proxy.localhost", 3128);
  ASSERT_TRUE(client.SendRequest("act", "x"));
  EXPECT_EQ(client.status_code(), 200);
  // Both the absolute target and Host keep the :8080 port, because it is not 80.
  EXPECT_TRUE(proxy.LastRequest().starts_with(
      "POST http://piws2.skyplate.localhost:8080/ws/S.asmx HTTP/1.1\r\n"
      "Host: piws2.skyplate.localhost:8080\r\n"))
      << proxy.LastRequest();
}

TEST_F(SoapSocketClientTest, NoAnswerIsStatusMinusOne) {
  // This server answers any request with a banner that is not an HTTP status line.
  net_test::RawServer not_http({"SSH-2.0-OpenSSH_9.2\r\n"});
  // The server is destroyed when the lambda returns, so its listener is closed and connects to
  // that port are refused.
  const int refused_port = [] {
    net_test::RawServer closed({""});
    return closed.port();
  }();
  const struct {
    const char* name;
    std::string url;
    uint32_t code;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(refused_port) + "/", kErrorCannotConnect},
      {"never resolves", "http://piws.invalid/", kErrorNameNotResolved},
      {"not http", "http://127.0.0.1:" + std::to_string(not_http.port()) + "/",
       kErrorInvalidServerResponse},
      {"no address", "http://https://piws/", kErrorInvalidUrl},
      {"other scheme", "ftp://127.0.0.1/", kErrorInvalidUrl},
  };
  for (const auto& c : cases) {
    SoapSocketClient client;
    client.SetUrl(c.url);
    const auto sent = client.SendRequest("a", "b");
    ASSERT_FALSE(sent) << c.name;
    EXPECT_EQ(sent.error().code, c.code) << c.name << ": " << sent.error().text;
    // In every case no status line was parsed, so status_code reports -1.
    EXPECT_EQ(client.status_code(), -1) << c.name;
  }
}

TEST_F(SoapSocketClientTest, ASilentServerTimesOutAfterTheTimeOut) {
  // The server sends nothing and holds the connection open for 5 s. The 300 ms cap replaces the 20
  // s time-out, so the wait must fall between 290 ms and 3 s.
  net_test::RawServer silent({"", 5000});
  platform::SetEnvironmentValue(kTimeoutCapVariable, "300");
  SoapSocketClient client;
  client.SetTimeout(20'000);
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(silent.port()) + "/"));
  const auto start = std::chrono::steady_clock::now();
  const auto sent = client.SendRequest("a", "b");
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().code, kErrorTimeout);
  EXPECT_EQ(client.status_code(), -1);
  EXPECT_GE(waited, std::chrono::milliseconds(290));
  EXPECT_LT(waited, std::chrono::milliseconds(3000));
}

// A byte now and then never lets a wait time out; the exchange's deadline ends it all the same.
TEST_F(SoapSocketClientTest, AnAnswerTricklingInEndsAtTheDeadline) {
  // The head announces 100000 bytes, then one "x" follows every 50 ms for 15 s. No wait between
  // bytes runs long enough to time out, so only the 1000 ms cap on the whole exchange ends it.
  net_test::RawServer trickle({"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 15'000, 50});
  platform::SetEnvironmentValue(kTimeoutCapVariable, "1000");
  SoapSocketClient client;
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(trickle.port()) + "/"));
  const auto start = std::chrono::steady_clock::now();
  const auto sent = client.SendRequest("a", "b");
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().code, kErrorTimeout);
  EXPECT_GE(waited, std::chrono::milliseconds(990));
  EXPECT_LT(waited, std::chrono::milliseconds(5000));
}

TEST_F(SoapSocketClientTest, AnUnacceptedConnectionTimesOut) {
  net_test::UnacceptingPort port;
  if (!port.blocks_connections())
    GTEST_SKIP() << "this system accepts connections beyond the listen queue";
  // The cap of 300 ms shortens the 20 s time-out for the connect as well.
  platform::SetEnvironmentValue(kTimeoutCapVariable, "300");
  SoapSocketClient client;
  client.SetTimeout(20'000);
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(port.port()) + "/"));
  const auto sent = client.SendRequest("a", "b");
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().code, kErrorTimeout);
}

TEST_F(SoapSocketClientTest, AKeptConnectionThatThePeerClosedIsReplacedOnce) {
  // The answer lets the connection live, but the server closes it right after.
  net_test::RawServer server({kOkAnswer});
  SoapSocketClient client;
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(server.port()) + "/"));
  for (int request = 0; request < 2; ++request) {
    ASSERT_TRUE(client.SendRequest("a", "b")) << request;
    EXPECT_EQ(client.status_code(), 200);
  }
  EXPECT_EQ(server.connections(), 2);
}

TEST_F(SoapSocketClientTest, ACutBodyKeepsTheStatusButFails) {
  // The status line and head are complete, but 97 of the 100 announced bytes never come. The send
  // fails, and status_code still reports 200.
  net_test::RawServer cut({"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"});
  SoapSocketClient client;
  ASSERT_TRUE(client.SetUrl("http://127.0.0.1:" + std::to_string(cut.port()) + "/"));
  EXPECT_FALSE(client.SendRequest("a", "b"));
  EXPECT_EQ(client.status_code(), 200);
}

}  // namespace
