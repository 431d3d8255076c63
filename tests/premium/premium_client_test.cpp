// The premium client against the premium service on loopback: the endpoint list, every
// operation's request as the service received it, the attempt loop's failover and index
// carry-over, and the client's warnings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/dialogs/splash_screen.h"
#include "outside/services/premium_service.h"
#include "platform/base/environment.h"
#include "platform/net/connect_to.h"
#include "platform/net/request_options.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "skyplate/premium/attempt_loop.h"
#include "skyplate/premium/service_payload.h"
#include "skyplate/resources.h"
#include "skyplate/skyplate_app.h"
#include "tests/support/test_support.h"

namespace {

using namespace PremiumImageryService;
using skyplate::AttemptOutcome;
using skyplate::RunAttemptLoop;

// The account that SetUp gives 10 credits; it is sent sealed as the account payload.
constexpr char kAccount[] = "ACME-0001";
// The centre, metres per pixel, image size and projection the service computes extents and price
// from. It is always sent sealed.
constexpr char kQuery[] =
    "xc=500000.000000&yc=4000000.000000&mpp=0.150000&iw=64&ih=48&projid=26916";
constexpr char kServicePath[] = "/wsaerolithpiws/PremiumImageryService.asmx";

std::string Url(const std::string& host) {
  return "http://" + host + kServicePath;
}

// Applies a captureless lambda, which converts to this function pointer, to a default
// PremiumFaults. This lets case tables be written as initialisers.
services::PremiumFaults Faults(void (*set)(services::PremiumFaults&)) {
  services::PremiumFaults faults;
  set(faults);
  return faults;
}

// Returns the first header whose name matches exactly, with case significant. Returning nullopt
// for an absent header makes EXPECT_EQ against a string fail rather than crash.
std::optional<std::string> HeaderOf(const services::RecordedRequest& request,
                                    const std::string& name) {
  for (const auto& [header, value] : request.headers) {
    if (header == name)
      return value;
  }
  return std::nullopt;
}

TEST(PremiumEndpointsTest, SettingsComeFirstThenTheFourBuiltInEndpoints) {
  using Settings = std::array<std::string, skyplate::kMaxPremiumEndpoints>;
  const std::vector<std::string> built_in = {Url("piws1.skyplate.localhost"),
                                             Url("piws2.skyplate.localhost"), Url("127.0.0.2"),
                                             Url("127.0.0.3")};
  // With no settings the list is exactly the four built-ins, in this order.
  EXPECT_EQ(skyplate::BuildPremiumEndpointList(Settings{}), built_in);

  Settings only_third{};
  // Only slot 3 is set. Empty slots are skipped, so this setting still comes first, ahead of the
  // built-ins.
  only_third[3] = "premium.example:8080";
  std::vector<std::string> expected = {Url("premium.example:8080")};
  expected.insert(expected.end(), built_in.begin(), built_in.end());
  EXPECT_EQ(skyplate::BuildPremiumEndpointList(only_third), expected);

  Settings schemes{};
  schemes[0] = "http://other.example/any/path.asmx";
  schemes[1] = "https://secure.example";
  schemes[2] = "HTTP://upper.example";
  schemes[3] = "host.example/" + std::string(90, 'x');  // its address would pass 127 characters
  const auto list = skyplate::BuildPremiumEndpointList(schemes);
  // Seven entries means three settings plus four built-ins. The fourth setting would become 7 + 13
  // + 90 + 42 = 152 characters, so it is dropped rather than cut, and list[3] is the first
  // built-in.
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0], "http://other.example/any/path.asmx");
  EXPECT_EQ(list[1], "http://https://secure.example/wsaerolithpiws/PremiumImageryService.asmx");
  EXPECT_EQ(list[2], "http://HTTP://upper.example/wsaerolithpiws/PremiumImageryService.asmx");
  EXPECT_EQ(list[3], built_in[0]);

  // With every slot filled the list holds ten entries and ends at the last setting, so no built-in
  // is appended.
  Settings ten;
  for (size_t i = 0; i < ten.size(); ++i)
    ten[i] = "p" + std::to_string(i) + ".example";
  const auto full = skyplate::BuildPremiumEndpointList(ten);
  ASSERT_EQ(full.size(), 10u);
  EXPECT_EQ(full.back(), Url("p9.example"));
}

TEST(PremiumEndpointsTest, InitialisationReadsTheNumberedMachineSettings) {
  // Writes numbered endpoint settings under the machine's System key: slot 3, which is read, and
  // slot 10, which is not.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"AerolithPIWSHTTP3\"=\"premium.example:8080\"\n"
      "\"AerolithPIWSHTTP10\"=\"never.example\"\n");
  CSkyplateApp app;
  ASSERT_TRUE(app.InitInstance());
  const auto& endpoints = app.values().premium_endpoints;
  // Five entries are setting 3 plus the four built-ins; the setting numbered 10 is ignored.
  ASSERT_EQ(endpoints.urls.size(), 5u);
  EXPECT_EQ(endpoints.urls[0], Url("premium.example:8080"));
  EXPECT_EQ(endpoints.urls[1], Url("piws1.skyplate.localhost"));
  // Initialisation starts every run at the first endpoint.
  EXPECT_EQ(endpoints.current_index, 0);
  app.ExitInstance();
}

class PremiumClientTest : public testing::Test {
 protected:
  // Gives the account 10 credits and seals through the built library. It then points all four
  // built-in endpoints at this one service, so failover can only be seen through the Host header
  // each attempt sends.
  void SetUp() override {
    ASSERT_TRUE(service_.Start());
    ASSERT_TRUE(service_.SetCredits(kAccount, 10.0));
    values_.module_directory = std::string(PRODUCT_LIBRARY_DIR) + "/";
    values_.premium_endpoints.urls = skyplate::BuildPremiumEndpointList({});
    RouteBuiltIns({service_.port(), service_.port(), service_.port(), service_.port()});
  }
  void TearDown() override {
    // Clears both environment overrides so a later test inherits neither the routing table nor the
    // time-out cap.
    platform::SetEnvironmentValue(platform::net::kConnectToVariable, std::nullopt);
    platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, std::nullopt);
  }

  // Sends each built-in endpoint to a loopback port.
  static void RouteBuiltIns(const std::array<int, 4>& ports) {
    std::string table;
    for (size_t i = 0; i < ports.size(); ++i) {
      // Builds a comma-separated table of host:80:loopback:port entries. The connect layer maps
      // each built-in host on port 80 to the given loopback port.
      table += (table.empty() ? "" : ",") + std::string(skyplate::kBuiltInPremiumHosts[i]) +
               ":80:127.0.0.1:" + std::to_string(ports[i]);
    }
    platform::SetEnvironmentValue(platform::net::kConnectToVariable, table);
  }

  // A port nobody listens on.
  static int ClosedPort() {
    // The port belonged to a service that goes out of scope when this returns. The test relies on
    // nothing listening on it afterwards.
    services::PremiumService closed(test_support::ScratchDirectory());
    EXPECT_TRUE(closed.Start());
    return closed.port();
  }

  // Seals through the library in values_.module_directory. Tests that change that directory change
  // what every later Sealed call returns.
  Blob Sealed(const std::string& text) { return skyplate::EncryptedPayload(values_, text); }

  AttemptOutcome Credits(double& credits) {
    // Sealed once, outside the lambda, so every attempt sends the same bytes even though each seal
    // differs.
    const Blob account = Sealed(kAccount);
    // The loop takes the endpoint list by reference and moves current_index. Consecutive Credits
    // calls therefore share where the previous one stopped.
    return RunAttemptLoop(values_.premium_endpoints, values_.proxy, [&](CPremiumImageryService& p) {
      return p.GetTransactionsRemaining(account, &credits);
    });
  }

  // The Host headers of the requests the service received, in order.
  std::vector<std::string> Hosts() const {
    std::vector<std::string> hosts;
    for (const auto& request : service_.requests().All())
      hosts.push_back(HeaderOf(request, "Host").value_or(""));
    return hosts;
  }

  services::PremiumService service_{test_support::ScratchDirectory()};
  skyplate::ModuleValues values_;
};

TEST_F(PremiumClientTest, EachOperationGoesOutAsTheServiceExpectsAndReadsItsResult) {
  CheckImageIsAvailableResponse available;
  AerolithServiceImageResponse image;
  // Sentinel values: a test sees the -5 unchanged when an operation read nothing.
  double credits = -5;
  double resolution = -5;
  int32_t preview = 0;
  const std::string credential =
      std::string(kAccount) + "&0123456789AB&12/12/2026 04:15:00 PM&1&-9999";
  const struct {
    const char* operation;
    std::function<bool(CPremiumImageryService&)> call;
  } cases[] = {
      {"CheckImageIsAvailable",
       [&](CPremiumImageryService& p) {
         return p.CheckImageIsAvailable({Sealed(kQuery), Sealed(kAccount)}, &available);
       }},
      {"RequestImage",
       [&](CPremiumImageryService& p) {
         return p.RequestImage({Sealed(kQuery), true, Sealed(credential)}, &image);
       }},
      {"GetTransactionsRemaining",
       [&](CPremiumImageryService& p) {
         return p.GetTransactionsRemaining(Sealed(kAccount), &credits);
       }},
      {"GetBestImageResolution",
       [&](CPremiumImageryService& p) {
         return p.GetBestImageResolution({Sealed(kQuery), std::string("lemur")}, &resolution);
       }},
      {"GetPreviewImageDetails",
       [&](CPremiumImageryService& p) {
         return p.GetPreviewImageDetails({Sealed(kQuery), Sealed(kAccount)}, &preview);
       }},
  };
  // Each case starts where the previous loop left the index. Every endpoint reaches the service,
  // so the first attempt answers and the index stays at 0.
  for (const auto& c : cases) {
    const AttemptOutcome outcome = RunAttemptLoop(values_.premium_endpoints, values_.proxy, c.call);
    EXPECT_EQ(outcome.http_status, 200) << c.operation;
    EXPECT_TRUE(outcome.succeeded) << c.operation;
    // The newest recorded request belongs to this operation.
    const auto request = service_.requests().All().back();
    EXPECT_EQ(request.request_line, "POST /wsaerolithpiws/PremiumImageryService.asmx HTTP/1.1")
        << c.operation;
    // Header by header, as the service received them.
    EXPECT_EQ(HeaderOf(request, "Host"), "piws1.skyplate.localhost") << c.operation;
    EXPECT_EQ(HeaderOf(request, "Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(HeaderOf(request, "Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(HeaderOf(request, "SOAPAction"),
              "\"http://premium.skyplate.localhost/webservices/aerolith/" +
                  std::string(c.operation) + "\"");
    EXPECT_EQ(HeaderOf(request, "Accept"), "text/xml");
    EXPECT_EQ(HeaderOf(request, "User-Agent"), "Microsoft-ATL-Native/8.00");
    // Exactly six headers: adding any header to the client breaks this count.
    EXPECT_EQ(request.headers.size(), 6u) << c.operation;
    EXPECT_TRUE(request.body.starts_with("<soap:Envelope xmlns:soap="));
    EXPECT_NE(request.body.find("<soap:Body><" + std::string(c.operation) +
                                " xmlns=\"http://premium.skyplate.localhost/webservices/"
                                "aerolith\"><RequestInfo>"),
              std::string::npos)
        << c.operation;
  }
  // An id above 2^32 shows the 64-bit ImageId survives without being cut to 32 bits.
  EXPECT_GT(available.ImageId, int64_t{1} << 32);
  EXPECT_TRUE(available.ImageAvailable);
  EXPECT_EQ(image.ResponseResultCode, 0);
  ASSERT_TRUE(image.ActualImage.has_value());
  ASSERT_GT(image.ActualImage->size(), 2u);
  EXPECT_EQ((*image.ActualImage)[0], 0xFF);
  EXPECT_EQ((*image.ActualImage)[1], 0xD8);
  // The extents are the centre ± half the image times mpp. For x that is 500000 ∓ 32 × 0.15 =
  // 500000 ∓ 4.8; for y it is 24 × 0.15, with the upper edge above the centre.
  EXPECT_DOUBLE_EQ(image.ImageExtents.xul, 500000 - 32 * 0.15);
  EXPECT_DOUBLE_EQ(image.ImageExtents.yul, 4000000 + 24 * 0.15);
  EXPECT_DOUBLE_EQ(image.ImageExtents.xlr, 500000 + 32 * 0.15);
  EXPECT_DOUBLE_EQ(image.ImageExtents.ylr, 4000000 - 24 * 0.15);
  EXPECT_TRUE(image.ImageDate.has_value());
  // ImageResoluton is the field name as the response type declares it.
  EXPECT_DOUBLE_EQ(image.ImageResoluton, 0.15);
  // The price of one 64 × 48 image, about 0.00556 credits. RequestImage runs before
  // GetTransactionsRemaining in the table, so the balance read already has it taken off.
  const double price = 64.0 * 48.0 / 552500.0;
  EXPECT_DOUBLE_EQ(credits, 10.0 - price);
  EXPECT_DOUBLE_EQ(resolution, 0.15);
  // The preview details return the projection id sent in the query.
  EXPECT_EQ(preview, 26916);
}

TEST_F(PremiumClientTest, ARefusingFirstEndpointMovesTheIndexToTheOneThatAnswered) {
  // Only the first built-in refuses; the others reach the service.
  RouteBuiltIns({ClosedPort(), service_.port(), service_.port(), service_.port()});
  double credits = -5;
  AttemptOutcome outcome = Credits(credits);
  EXPECT_EQ(outcome.http_status, 200);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_DOUBLE_EQ(credits, 10.0);
  // The index is left on the endpoint that answered, not reset to 0.
  EXPECT_EQ(values_.premium_endpoints.current_index, 1);
  // The next operation starts with the second endpoint.
  outcome = Credits(credits);
  EXPECT_EQ(outcome.http_status, 200);
  // Both requests carry the second built-in's name. The refused attempt never reached the service,
  // and the second operation skipped the first endpoint.
  EXPECT_EQ(Hosts(),
            (std::vector<std::string>{"piws2.skyplate.localhost", "piws2.skyplate.localhost"}));
}

TEST_F(PremiumClientTest, FourFaultsLeaveTheIndexAtFourAndTheNextOperationWraps) {
  services::PremiumFaults faults;
  faults.soap_fault = true;
  service_.SetFaults(faults);
  double credits = -5;
  const Blob account = Sealed(kAccount);
  std::vector<std::string> fault_codes;
  const AttemptOutcome failed =
      RunAttemptLoop(values_.premium_endpoints, values_.proxy, [&](CPremiumImageryService& p) {
        const bool read = p.GetTransactionsRemaining(account, &credits);
        // Records each attempt's fault code, or "none" if the client parsed no fault, so the
        // number of attempts is visible.
        fault_codes.push_back(p.LastFault().value_or(SoapFault{"none", ""}).code);
        return read;
      });
  // One faulting attempt per endpoint, four in all, each with a server fault code.
  EXPECT_EQ(fault_codes, std::vector<std::string>(4, "soap:Server"));
  // A SOAP fault arrives as HTTP 500, and the last attempt's status is what the loop reports.
  EXPECT_EQ(failed.http_status, 500);
  EXPECT_FALSE(failed.succeeded);
  EXPECT_DOUBLE_EQ(credits, -5);
  // 4 is one past the last endpoint. The next loop wraps to 0 instead of starting out of range.
  EXPECT_EQ(values_.premium_endpoints.current_index, 4);
  EXPECT_EQ(Hosts(),
            (std::vector<std::string>{"piws1.skyplate.localhost", "piws2.skyplate.localhost",
                                      "127.0.0.2", "127.0.0.3"}));

  service_.SetFaults({});
  EXPECT_EQ(Credits(credits).http_status, 200);
  EXPECT_EQ(values_.premium_endpoints.current_index, 0);
  EXPECT_EQ(Hosts().back(), "piws1.skyplate.localhost");
  // Four failed attempts plus the one after the wrap.
  EXPECT_EQ(service_.requests().Count(), 5u);
}

TEST_F(PremiumClientTest, EveryStatusButTwoHundredMovesOnAndTheLastOneIsReported) {
  const struct {
    const char* name;
    services::PremiumFaults faults;
    int status;
  } cases[] = {
      {"401", Faults([](auto& f) { f.require_server_login = true; }), 401},
      {"407", Faults([](auto& f) { f.require_proxy_login = true; }), 407},
      {"404", Faults([](auto& f) { f.not_found = true; }), 404},
      {"refused", Faults([](auto& f) { f.refuse_connections = true; }), -1},
  };
  for (const auto& c : cases) {
    service_.SetFaults(c.faults);
    // Reset because each case leaves the index at 4.
    values_.premium_endpoints.current_index = 0;
    const size_t before = service_.requests().Count();
    double credits = -5;
    const AttemptOutcome outcome = Credits(credits);
    EXPECT_EQ(outcome.http_status, c.status) << c.name;
    EXPECT_FALSE(outcome.succeeded) << c.name;
    EXPECT_DOUBLE_EQ(credits, -5) << c.name;
    EXPECT_EQ(values_.premium_endpoints.current_index, 4) << c.name;
    // Refused connections never reach the request log; every other failure is logged once per
    // endpoint.
    EXPECT_EQ(service_.requests().Count() - before, c.status == -1 ? 0u : 4u) << c.name;
    service_.SetFaults({});
  }
  // The service listens again on its port once it stops refusing.
  double credits = -5;
  EXPECT_EQ(Credits(credits).http_status, 200);
}

TEST_F(PremiumClientTest, SlowAnswersPastTheTimeOutAreNoAnswers) {
  // Caps each attempt at 200 ms against a 3000 ms delay. Every attempt times out, reports -1 like
  // a refusal, and moves on.
  platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, "200");
  service_.SetFaults(Faults([](auto& f) { f.answer_delay_ms = 3000; }));
  double credits = -5;
  const AttemptOutcome outcome = Credits(credits);
  EXPECT_EQ(outcome.http_status, -1);
  EXPECT_EQ(values_.premium_endpoints.current_index, 4);
}

TEST_F(PremiumClientTest, ATwoHundredThatDoesNotParseEndsTheLoopWithoutAResult) {
  // A 200 with a body that does not parse is final: the loop neither retries nor moves the index,
  // so exactly one request is logged.
  service_.SetFaults(Faults([](auto& f) { f.malformed_xml = true; }));
  double credits = -5;
  const AttemptOutcome outcome = Credits(credits);
  EXPECT_EQ(outcome.http_status, 200);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_DOUBLE_EQ(credits, -5);
  EXPECT_EQ(values_.premium_endpoints.current_index, 0);
  EXPECT_EQ(service_.requests().Count(), 1u);
}

TEST_F(PremiumClientTest, ChunkedClosingAndKeptConnectionsAllRead) {
  // Chunked bodies, connections closed after the answer, and both together must all read to the
  // same result.
  for (const services::PremiumFaults& faults :
       {Faults([](auto& f) { f.chunked = true; }), Faults([](auto& f) {
          f.chunked = true;
          f.close_connections = true;
        }),
        Faults([](auto& f) { f.close_connections = true; })}) {
    service_.SetFaults(faults);
    AerolithServiceImageResponse image;
    const Blob query = Sealed(kQuery);
    const Blob credential = Sealed("&UNKNOWN&12/12/2026 04:15:00 PM&0&-9999");
    const AttemptOutcome outcome =
        RunAttemptLoop(values_.premium_endpoints, values_.proxy, [&](CPremiumImageryService& p) {
          return p.RequestImage({query, false, credential}, &image);
        });
    EXPECT_EQ(outcome.http_status, 200);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_TRUE(image.ActualImage.has_value());
    // Here the service sends no image date, and the optional stays empty instead of holding a
    // default.
    EXPECT_FALSE(image.ImageDate.has_value());
  }
}

TEST_F(PremiumClientTest, APurchaseIsDebitedOnceHoweverOftenItIsSent) {
  // An account that cannot afford one image, used by the refusal cases.
  ASSERT_TRUE(service_.SetCredits("POOR", 0.001));
  const double price = 64.0 * 48.0 / 552500.0;
  const auto buy = [&](const std::string& query, const std::string& credential) {
    AerolithServiceImageResponse image;
    const Blob sealed_query = Sealed(query);
    const Blob sealed_credential = Sealed(credential);
    const AttemptOutcome outcome =
        RunAttemptLoop(values_.premium_endpoints, values_.proxy, [&](CPremiumImageryService& p) {
          return p.RequestImage({sealed_query, false, sealed_credential}, &image);
        });
    EXPECT_EQ(outcome.http_status, 200);
    EXPECT_TRUE(outcome.succeeded);
    return image;
  };
  // The two credentials differ in a single field. The service treats an identical credential as
  // the same purchase and debits it only once.
  const std::string first = std::string(kAccount) + "&0123456789AB&12/12/2026 04:15:00 PM&1&7";
  const std::string second = std::string(kAccount) + "&0123456789AB&12/12/2026 04:15:01 PM&1&7";
  for (int sent = 0; sent < 2; ++sent) {
    const auto image = buy(kQuery, first);
    EXPECT_EQ(image.ResponseResultCode, 0);
    EXPECT_TRUE(image.ActualImage.has_value());
    EXPECT_DOUBLE_EQ(service_.Credits(kAccount), 10.0 - price);
  }
  // After two debits the balance is 10 − 2 × price ≈ 9.989, and the remaining-transactions count
  // reads 9.
  EXPECT_EQ(buy(kQuery, second).NumberRemainingTransactions, 9);
  EXPECT_DOUBLE_EQ(service_.Credits(kAccount), 10.0 - 2 * price);

  const struct {
    const char* name;
    std::string query;
    std::string credential;
    int code;
  } refusals[] = {
      {"unknown account", kQuery, "NOBODY&M&T&1&7", -1},
      {"too few credits", kQuery, "POOR&M&T&1&7", -2},
      {"unreadable query", "xc=1", first, -3},
      {"image too large", "xc=0.000000&yc=0.000000&mpp=1.000000&iw=4001&ih=10&projid=4326", second,
       -3},
      {"unreadable credential", kQuery, "no fields", -3},
  };
  for (const auto& c : refusals) {
    const auto image = buy(c.query, c.credential);
    EXPECT_EQ(image.ResponseResultCode, c.code) << c.name;
    EXPECT_FALSE(image.ActualImage.has_value()) << c.name;
  }
  // No refusal took any credit from either account.
  EXPECT_DOUBLE_EQ(service_.Credits(kAccount), 10.0 - 2 * price);
  EXPECT_DOUBLE_EQ(service_.Credits("POOR"), 0.001);
}

// Credits written by one service instance are read by the next one on the same data directory. An
// unknown account reads as -1.
TEST(PremiumServiceProgramTest, KeepsItsAccountsInItsDataDirectory) {
  const std::string dir = test_support::ScratchDirectory();
  {
    services::PremiumService service(dir);
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(service.SetCredits(kAccount, 3.5));
  }
  services::PremiumService again(dir);
  ASSERT_TRUE(again.Start());
  EXPECT_DOUBLE_EQ(again.Credits(kAccount), 3.5);
  EXPECT_DOUBLE_EQ(again.Credits("NOBODY"), -1.0);

  EXPECT_EQ(test_support::RunProgram("premium-service", "--help").exit_code, 0);
  // Without --data-dir the program exits with status 2 and says what is required.
  const auto usage = test_support::RunProgram("premium-service", "--port 8080");
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_NE(usage.output.find("--data-dir is required"), std::string::npos);
}

TEST_F(PremiumClientTest, ThroughTheProxyHostTheRequestNamesTheEndpoint) {
  // Routes only the proxy host to the service, so the request can arrive only through the proxy.
  platform::SetEnvironmentValue(
      platform::net::kConnectToVariable,
      "proxy.localhost:3128:127.0.0.1:" + std::to_string(service_.port()));
  values_.proxy.host = "proxy.localhost";
  values_.proxy.port = 3128;
  double credits = -5;
  EXPECT_EQ(Credits(credits).http_status, 200);
  EXPECT_DOUBLE_EQ(credits, 10.0);
  const auto request = service_.requests().All().back();
  // Through a proxy the request line carries the full endpoint address, while Host still names the
  // endpoint.
  EXPECT_EQ(request.request_line,
            "POST http://piws1.skyplate.localhost/wsaerolithpiws/PremiumImageryService.asmx "
            "HTTP/1.1");
  EXPECT_EQ(HeaderOf(request, "Host"), "piws1.skyplate.localhost");
}

TEST_F(PremiumClientTest, WithoutTheEncryptionLibraryEachPayloadWarnsAndTheRequestStillGoesOut) {
  // With no library here, each of the two Sealed calls shows one warning, and each payload comes
  // back empty.
  values_.module_directory = test_support::ScratchDirectory();
  testing::internal::CaptureStderr();
  const CheckImageIsAvailableRequest request{Sealed(kQuery), Sealed(kAccount)};
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(warnings,
            "message box \"AerolithMapInfo\": Internal error: Unable to load alencryption.dll "
            "[answered OK]\n"
            "message box \"AerolithMapInfo\": Internal error: Unable to load alencryption.dll "
            "[answered OK]\n");
  // Preset to true so that false proves the response was read and written over.
  CheckImageIsAvailableResponse available{7, true};
  const AttemptOutcome outcome = RunAttemptLoop(
      values_.premium_endpoints, values_.proxy,
      [&](CPremiumImageryService& p) { return p.CheckImageIsAvailable(request, &available); });
  EXPECT_EQ(outcome.http_status, 200);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_FALSE(available.ImageAvailable);
  // Empty payloads still go out as empty elements, and the service answers them normally.
  EXPECT_NE(service_.requests().All().back().body.find(
                "<RequestInfo><ImageRequest></ImageRequest><AuthenticationID></AuthenticationID>"),
            std::string::npos);
}

TEST_F(PremiumClientTest, TheProxyAuthorizationWarning) {
  testing::internal::CaptureStderr();
  skyplate::ShowProxyAuthorizationWarning(values_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Aerolith Plus\": Proxy Authorization required. Please check proxy "
            "settings. [answered OK]\n");
}

// The windows that a message box disabled, as owner, while it was open.
std::vector<PLATFORM_HWND>& DisabledWindows() {
  // A function-local static, so the window procedure can record into it without any capture.
  static std::vector<PLATFORM_HWND> windows;
  return windows;
}

intptr_t RecordDisabling(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                         intptr_t lparam) {
  // WM_ENABLE with wparam 0 means the window is being disabled, which is how a modal message box
  // treats its owner.
  if (message == platform::ui::kWmEnable && wparam == 0)
    DisabledWindows().push_back(window);
  return platform::ui::DefWindowProc(window, message, wparam, lparam);
}

// Both warnings may come from a credits worker while the interface thread's timer deletes the
// splash screen: their owner is the host window, also while a splash is open.
TEST_F(PremiumClientTest, BothWarningsAreOwnedByTheHostWindowWhileASplashIsOpen) {
  platform::ui::RegisterClass({0, RecordDisabling, 0, "HostFrame"});
  const PLATFORM_HWND host = platform::ui::CreateWindowEx(
      0, "HostFrame", "GIS", platform::ui::kWsPopup, 0, 0, 800, 600, 0, 0, nullptr);
  // The splash is owned by the host window and is open while both warnings are shown.
  auto* splash = new common::CSplashScreen(skyplate::Resources(), {1003, 2025, 3000, true}, host);
  ASSERT_TRUE(splash->Create());
  values_.host_window = host;
  values_.current_splash = splash;
  values_.module_directory = test_support::ScratchDirectory();  // no encryption library there

  testing::internal::CaptureStderr();
  // The returned payload is ignored; only the missing-library warning matters here.
  skyplate::EncryptedPayload(values_, kAccount);
  skyplate::ShowProxyAuthorizationWarning(values_);
  // Capturing only keeps the warning text off the test output; it is discarded.
  testing::internal::GetCapturedStderr();
  // The host was disabled once per box, so both boxes were owned by the host and not by the open
  // splash.
  EXPECT_EQ(DisabledWindows(), (std::vector<PLATFORM_HWND>{host, host}));
  splash->DestroyWindow();  // deletes itself
  platform::ui::DestroyWindow(host);
}

}  // namespace
