/*
 * Tests the InternetSession request layer against an ImageryService that SetUp starts for each
 * test. RawServer and UnacceptingPort supply answers and listeners that the service does not
 * produce. Faults are injected through ServiceFaults, and what reached the service is read back
 * through requests(). Host routing and the time-out cap come from environment variables. TearDown
 * clears the connect-to table, and the one test that sets the cap clears it itself right after its
 * fetch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "outside/services/imagery_service.h"
#include "platform/base/environment.h"
#include "platform/net/http_session.h"
#include "tests/platform/net_raw_server.h"
#include "tests/platform/net_test_client.h"

namespace {

using namespace platform::net;
using net_test::Fetch;
using net_test::GetMapObject;
using Clock = std::chrono::steady_clock;

class NetSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failure here ends the test before its body runs, so no test talks to a service that did
    // not start.
    ASSERT_TRUE(service_.Start());
    port_ = service_.port();
  }
  // TearDown runs even after a failed assertion, so a mapping set by one test cannot route the
  // next test's host.
  void TearDown() override { platform::SetEnvironmentValue(kConnectToVariable, std::nullopt); }

  // Entries take the form host:port:address:port. This one sends imagery.example port 80 to this
  // test's service.
  void MapImageryExampleToService() {
    platform::SetEnvironmentValue(kConnectToVariable,
                                  "imagery.example:80:127.0.0.1:" + std::to_string(port_));
  }

  static int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  }

  services::ImageryService service_;
  int port_ = 0;
};

TEST_F(NetSessionTest, GetMapStreamsTheWholeImageWhateverTheReadSize) {
  const std::string object =
      GetMapObject("UrbanArea", 500000, 4000000, 502000, 4002000, 1600, 1200);
  // The first fetch reads in blocks of 1 MiB and is the reference that every later read size must
  // match byte for byte.
  const auto whole = Fetch("127.0.0.1", port_, object, {}, 1 << 20);
  ASSERT_TRUE(whole.ok()) << whole.error().text;
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->content_type, "image/jpeg");
  ASSERT_GT(whole->body.size(), 500'000u);  // several times the layer's buffer
  // The two-byte JPEG start and end markers confirm that neither end of the image was cut.
  EXPECT_EQ(whole->body.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(whole->body.substr(whole->body.size() - 2), "\xFF\xD9");
  // Block sizes from a single byte up to an uneven 102399 make reads end at many different offsets
  // within the layer's buffer.
  for (const size_t block : {1, 1000, 102399}) {
    const auto pieces = Fetch("127.0.0.1", port_, object, {}, block);
    ASSERT_TRUE(pieces.ok()) << pieces.error().text;
    EXPECT_TRUE(pieces->body == whole->body) << "read in blocks of " << block;
  }
}

TEST_F(NetSessionTest, StatusAndContentTypeComeAsTheServiceSentThem) {
  const auto missing = Fetch("127.0.0.1", port_, "no/such/thing");
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->content_type, "text/plain");

  // The service reports an unknown layer as an OGC exception document with status 200, so the
  // status alone does not show the failure.
  const auto exception = Fetch("127.0.0.1", port_, "ogcmap.ashx?request=GetMap&Layers=none");
  ASSERT_TRUE(exception.ok());
  EXPECT_EQ(exception->status, 200);
  EXPECT_EQ(exception->content_type, "application/vnd.ogc.se_xml");

  const std::string object = GetMapObject("doq", 500000, 4000000, 500100, 4000100, 20, 20);
  // Each type comes back exactly as sent, with its parameter and upper case kept, so the layer
  // does not normalise Content-Type.
  for (const char* type : {"text/html", "image/jpeg; charset=binary", "IMAGE/JPEG"}) {
    services::ServiceFaults faults;
    faults.image_content_type = type;
    service_.SetFaults(faults);
    const auto image = Fetch("127.0.0.1", port_, object);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->content_type, type);
  }
}

TEST_F(NetSessionTest, ConnectToTableMapsHostsAndIsReadAtEachSend) {
  auto session = InternetSession::Open("AerolithMapInfo");
  auto connection = session->Connect("imagery.example", 80);
  ASSERT_TRUE(connection.ok());
  auto request = connection->OpenRequest({"GET", "ogcmap.ashx?request=GetMap", "", {}});
  ASSERT_TRUE(request.ok());

  // The table is set only after Connect and OpenRequest, so the request reaching the service shows
  // the table is consulted at Send.
  MapImageryExampleToService();
  ASSERT_TRUE(request->Send().ok());
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].request_line, "GET /ogcmap.ashx?request=GetMap HTTP/1.1");
  const auto& headers = recorded[0].headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(),
                      std::pair<std::string, std::string>{"Host", "imagery.example"}),
            headers.end());
  EXPECT_NE(std::find(headers.begin(), headers.end(),
                      std::pair<std::string, std::string>{"User-Agent", "AerolithMapInfo"}),
            headers.end());

  // The target name under .invalid must fail to resolve, on this send, with the same request
  // object.
  platform::SetEnvironmentValue(kConnectToVariable, "imagery.example:80:map.invalid:80");
  const auto unresolved = request->Send();
  ASSERT_FALSE(unresolved.ok());
  EXPECT_EQ(unresolved.error().code, kErrorNameNotResolved);

  // An entry without a target port is refused as a parameter error. The count still being 1 shows
  // neither failed send reached the service.
  platform::SetEnvironmentValue(kConnectToVariable, "imagery.example:80:127.0.0.1");
  const auto malformed = request->Send();
  ASSERT_FALSE(malformed.ok());
  EXPECT_EQ(malformed.error().code, kErrorInvalidParameter);
  EXPECT_EQ(service_.requests().Count(), 1u);
}

TEST_F(NetSessionTest, LocalhostNamesReachLoopbackAndInvalidNamesFailAtOnce) {
  // A name under .localhost reaches the service on loopback with no connect-to entry set.
  const auto local = Fetch("imagery.skyplate.localhost", port_, "ogcmap.ashx");
  ASSERT_TRUE(local.ok()) << local.error().text;
  EXPECT_EQ(local->status, 200);

  const auto start = Clock::now();
  const auto invalid = Fetch("imagery.invalid", port_, "ogcmap.ashx");
  ASSERT_FALSE(invalid.ok());
  EXPECT_EQ(invalid.error().code, kErrorNameNotResolved);
  // A limit of one second shows the .invalid name failed without waiting on a resolver or a
  // time-out.
  EXPECT_LT(MillisecondsSince(start), 1000);  // no resolver asked, no time-out waited for
  EXPECT_EQ(service_.requests().Count(), 1u);
}

TEST_F(NetSessionTest, TimeOutsEndWithinTheirBound) {
  services::ServiceFaults faults;
  // The service waits 20 s before answering. A 300 ms receive time-out must end the fetch between
  // 280 ms, with a little clock slack, and 2 s.
  faults.answer_delay_ms = 20'000;
  service_.SetFaults(faults);
  RequestOptions options;
  options.Set(Option::kReceiveTimeout, 300);
  auto start = Clock::now();
  const auto silent = Fetch("127.0.0.1", port_, "ogcmap.ashx", options);
  ASSERT_FALSE(silent.ok());
  EXPECT_EQ(silent.error().code, kErrorTimeout);
  EXPECT_GE(MillisecondsSince(start), 280);
  EXPECT_LT(MillisecondsSince(start), 2000);

  faults = {};
  faults.body_stall_ms = 20'000;
  service_.SetFaults(faults);
  options = {};
  // kDataReceiveTimeout governs the body. The service stalls while sending a 2000 by 2000 image,
  // and the fetch must still end within 5 s.
  options.Set(Option::kDataReceiveTimeout, 300);
  start = Clock::now();
  const auto stalled =
      Fetch("127.0.0.1", port_, GetMapObject("UrbanArea", 0, 0, 1000, 1000, 2000, 2000), options);
  ASSERT_FALSE(stalled.ok());
  EXPECT_EQ(stalled.error().code, kErrorTimeout);
  EXPECT_LT(MillisecondsSince(start), 5000);
}

TEST_F(NetSessionTest, ConnectTimeOutEndsWithinItsBound) {
  net_test::UnacceptingPort unaccepting;
  // Where the system completes connections past a full queue, no connect time-out can be provoked,
  // so the test is skipped rather than failed.
  if (!unaccepting.blocks_connections())
    GTEST_SKIP() << "this system accepts connections past a full listen queue";
  RequestOptions options;
  options.Set(Option::kConnectTimeout, 300);
  const auto start = Clock::now();
  const auto result = Fetch("127.0.0.1", unaccepting.port(), "x", options);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, kErrorTimeout);
  EXPECT_LT(MillisecondsSince(start), 2000);
}

TEST_F(NetSessionTest, TheTimeOutCapShortensLongTimeOuts) {
  services::ServiceFaults faults;
  faults.answer_delay_ms = 20'000;
  service_.SetFaults(faults);
  // A cap of 200 ms overrides the 10 s receive time-out. Without it the fetch would wait 10 s
  // against the 20 s delay, far over the 2 s bound.
  platform::SetEnvironmentValue(kTimeoutCapVariable, "200");
  RequestOptions options;
  options.Set(Option::kReceiveTimeout, 10'000);
  const auto start = Clock::now();
  const auto result = Fetch("127.0.0.1", port_, "ogcmap.ashx", options);
  // The cap is cleared before the assertions, because TearDown clears only the connect-to table
  // and an ASSERT would return early.
  platform::SetEnvironmentValue(kTimeoutCapVariable, std::nullopt);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, kErrorTimeout);
  EXPECT_LT(MillisecondsSince(start), 2000);
}

TEST_F(NetSessionTest, DroppedConnectionsAndCutBodiesAreErrors) {
  services::ServiceFaults faults;
  faults.drop_connections = true;
  service_.SetFaults(faults);
  const std::string object = GetMapObject("doq", 500000, 4000000, 500400, 4000300, 400, 300);
  const auto dropped = Fetch("127.0.0.1", port_, object);
  ASSERT_FALSE(dropped.ok());
  EXPECT_EQ(dropped.error().code, kErrorConnectionAborted);

  faults = {};
  faults.truncate_bodies = true;
  service_.SetFaults(faults);
  auto session = InternetSession::Open("t");
  auto request = session->Connect("127.0.0.1", port_)->OpenRequest({"GET", object, "", {}});
  ASSERT_TRUE(request->Send().ok());
  std::string body;
  char block[4096];
  // got starts as a successful 0 so it can be reassigned in the loop condition. The loop ends on
  // the first error or the first zero-byte read.
  NetResult<size_t> got = size_t{0};
  while ((got = request->Read(block, sizeof block)).ok() && *got > 0)
    body.append(block, *got);
  // A zero-byte read here would mean the cut body was taken as complete. The error must come
  // instead, after the bytes that did arrive.
  ASSERT_FALSE(got.ok()) << "a cut body must not read as a complete one";
  EXPECT_EQ(got.error().code, kErrorConnectionAborted);
  EXPECT_GT(body.size(), 1000u);  // what did arrive was handed over first
}

TEST_F(NetSessionTest, MalformedAnswersAreErrors) {
  // A header line of 300 KiB gives the "huge head" case a head far larger than any line or head
  // limit.
  const std::string huge_header = "X-Filler: " + std::string(300 * 1024, 'x') + "\r\n";
  const struct Case {
    const char* name;
    std::string answer;
  } cases[] = {
      {"garbage", "hello there\r\n\r\n"},
      {"no head at all", "\x89PNG\r\n\x1a\n binary"},
      {"head cut off", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"},
      {"huge head", "HTTP/1.1 200 OK\r\n" + huge_header + "\r\n"},
      {"bad status line", "HTTP/1.1 abc\r\n\r\n"},
  };
  for (const Case& c : cases) {
    // Each answer is sent and the connection then closes at once. The 2 s receive time-out bounds
    // any reader that keeps waiting, so each case ends quickly either way.
    net_test::RawServer server({c.answer, 0});
    RequestOptions options;
    options.Set(Option::kReceiveTimeout, 2000);
    const auto result = Fetch("127.0.0.1", server.port(), "x", options);
    EXPECT_FALSE(result.ok()) << c.name;
  }
}

TEST_F(NetSessionTest, RequestsGoThroughTheProxyInAbsoluteForm) {
  // The proxy's name is mapped to the service, which then sees the request as a proxy would and
  // records its absolute-form request line.
  platform::SetEnvironmentValue(kConnectToVariable,
                                "proxy.example:3128:127.0.0.1:" + std::to_string(port_));
  auto session = InternetSession::Open("AerolithMapInfo", "proxy.example:3128");
  ASSERT_TRUE(session.ok());
  // Port 0 gives a target with no port, as the absolute URL checked below shows.
  auto connection = session->Connect("imagery.example", 0);
  auto request = connection->OpenRequest({"GET", "ogcmap.ashx?request=GetCapabilities", "", {}});
  ASSERT_TRUE(request->Send().ok());
  EXPECT_EQ(request->status_code(), 200);
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].request_line,
            "GET http://imagery.example/ogcmap.ashx?request=GetCapabilities HTTP/1.1");
  // Every recorded header name is compared, so any added Proxy-Connection line fails the test.
  for (const auto& [name, value] : recorded[0].headers)
    EXPECT_NE(name, "Proxy-Connection") << "only what the caller asked for goes out";

  // A proxy given as host:name instead of host:number is refused when the session opens.
  EXPECT_FALSE(InternetSession::Open("x", "proxy.example:http").ok());
}

TEST_F(NetSessionTest, AuthenticationIsAnsweredBySettingCredentialsAndSendingAgain) {
  services::ServiceFaults faults;
  faults.require_server_login = true;
  service_.SetFaults(faults);
  auto session = InternetSession::Open("t");
  auto connection = session->Connect("127.0.0.1", port_);
  auto request = connection->OpenRequest({"GET", "ogcmap.ashx", "", {}});
  // The 401 counts as a successful send; status, challenge and content type are read from the same
  // request afterwards.
  ASSERT_TRUE(request->Send().ok());
  EXPECT_EQ(request->status_code(), 401);
  EXPECT_EQ(request->Header("WWW-Authenticate"), "Basic realm=\"imagery\"");
  EXPECT_EQ(request->ContentType(), "text/html");
  // Credentials are set on the request's own options, and the same request object is sent again.
  request->options().Set(Option::kUserName, faults.login_user);
  request->options().Set(Option::kPassword, faults.login_password);
  ASSERT_TRUE(request->Send().ok());
  EXPECT_EQ(request->status_code(), 200);

  // Through a proxy: 407, then the proxy credentials, here set on the connection.
  faults = {};
  faults.require_proxy_login = true;
  service_.SetFaults(faults);
  auto proxied = InternetSession::Open("t", "127.0.0.1:" + std::to_string(port_));
  auto proxied_connection = proxied->Connect("imagery.example", 80);
  auto proxied_request = proxied_connection->OpenRequest({"GET", "ogcmap.ashx", "", {}});
  ASSERT_TRUE(proxied_request->Send().ok());
  EXPECT_EQ(proxied_request->status_code(), 407);
  EXPECT_TRUE(proxied_request->Header("Proxy-Authenticate").has_value());
  // The proxy credentials are set on the connection after the request was opened, and the resend
  // still uses them.
  proxied_connection->options().Set(Option::kProxyUserName, faults.login_user);
  proxied_connection->options().Set(Option::kProxyPassword, faults.login_password);
  ASSERT_TRUE(proxied_request->Send().ok());
  EXPECT_EQ(proxied_request->status_code(), 200);
}

TEST_F(NetSessionTest, UnsafeRequestPartsAreRefusedOrEncoded) {
  auto session = InternetSession::Open("t");
  // A host containing '/' or '@' is refused, as is port 70000, which is above 65535.
  EXPECT_EQ(session->Connect("evil.example/path@x", 80).error().code, kErrorInvalidUrl);
  EXPECT_EQ(session->Connect("a.example", 70000).error().code, kErrorInvalidUrl);
  // A CR LF inside the user agent would start a new header line, so the session refuses to open.
  EXPECT_FALSE(InternetSession::Open("agent\r\nX-Injected: 1").ok());
  auto connection = session->Connect("127.0.0.1", port_);
  // A method with a space and the version "HTTP/2" are both refused as parameter errors.
  EXPECT_EQ(connection->OpenRequest({"GE T", "x", "", {}}).error().code, kErrorInvalidParameter);
  EXPECT_EQ(connection->OpenRequest({"GET", "x", "HTTP/2", {}}).error().code,
            kErrorInvalidParameter);

  auto request = connection->OpenRequest({"GET", "a b#c\"d", "", {}});
  char byte;
  // Reading before any Send is a handle-state error, not an empty read.
  EXPECT_EQ(request->Read(&byte, 1).error().code, kErrorIncorrectHandleState);
  EXPECT_EQ(request->Send("No colon here\r\n").error().code, kErrorInvalidParameter);
  // The explicit length of 11 keeps the embedded NUL. A plain C string would end at it.
  EXPECT_EQ(request->Send(std::string_view("X-Zero: a\0b", 11)).error().code,
            kErrorInvalidParameter);
  // Header lines separated by a bare LF are accepted, alongside CR LF.
  ASSERT_TRUE(request->Send("X-One: 1\nX-Two: 2\r\n").ok());
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  // The space, '#' and '"' in the object are sent percent-encoded as %20, %23 and %22.
  EXPECT_EQ(recorded[0].request_line, "GET /a%20b%23c%22d HTTP/1.1");
}

}  // namespace
