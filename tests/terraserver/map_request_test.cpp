// AL_GetTerraServiceMap against the imagery service: what reaches the service, the result of
// every kind of answer, the rotation of hosts after failures, time-outs and streaming.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/environment.h"
#include "platform/net/connect_to.h"
#include "platform/net/request_options.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "tests/platform/net_raw_server.h"
#include "tests/platform/net_service_process.h"
#include "tests/support/test_images.h"
#include "tests/terraserver/skyplate_service_fixture.h"

namespace terraserver_test {
namespace {

using Clock = std::chrono::steady_clock;
using services::ServiceFaults;

constexpr char kConfiguredHost[] = "configured.skyplate.localhost";

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

uintmax_t FileSize(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

class MapRequestTest : public SkyplateServiceTest {
 protected:
  std::string LastHost() {
    const auto recorded = service_.requests().All();
    return recorded.empty() ? "" : HeaderOf(recorded.back(), "Host").value_or("");
  }
  std::string LastQuery() {
    const auto recorded = service_.requests().All();
    return recorded.empty() ? "" : recorded.back().query;
  }
};

TEST_F(MapRequestTest, TheExampleReachesTheServiceByteForByteAndItsImageIsWritten) {
  LoadSkyplate();
  MapCall call;
  call.path = dir_ + "map.jpg";
  ASSERT_EQ(GetMap(call), 1);

  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].request_line, std::string("GET /") + kExampleObjectName + " HTTP/1.1");
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"Host", kBuiltInHost}, {"User-Agent", "AerolithMapInfo"}};
  EXPECT_EQ(recorded[0].headers, headers);
  EXPECT_TRUE(test_support::ReadFile(call.path) == ServiceImage(kExampleObjectName));
  EXPECT_EQ(test_support::LoadImage(call.path).width(), 800);
  EXPECT_EQ(test_support::LoadImage(call.path).height(), 600);
}

TEST_F(MapRequestTest, LayersFollowTheImageryTypeUnlessTheSettingNamesThem) {
  LoadSkyplate();
  const struct {
    int32_t imagery_type;
    const char* layers_setting;  // provisioned before the call when not empty
    const char* layers;
  } cases[] = {
      {1, "", "doq"}, {2, "", "drg"},  {3, "", "UrbanArea"},      {5, "", "doq"},
      {0, "", "doq"}, {-1, "", "doq"}, {2, "doq,drg", "doq,drg"}, {3, "doq,drg", "doq,drg"},
  };
  for (const auto& c : cases) {
    if (*c.layers_setting != '\0') {
      test_support::ImportRegText(
          "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
          "\"TerraServerLayers\"=\"" +
          std::string(c.layers_setting) + "\"\n");
    }
    MapCall call;
    call.path = dir_ + "layers.jpg";
    call.imagery_type = c.imagery_type;
    EXPECT_EQ(GetMap(call), 1) << c.imagery_type;
    EXPECT_NE(LastQuery().find(std::string("&Layers=") + c.layers + "&Styles=&"), std::string::npos)
        << c.imagery_type << ": " << LastQuery();
  }
}

TEST_F(MapRequestTest, GeographicBoxesAreSentWithSixDecimals) {
  LoadSkyplate();
  MapCall call;
  call.path = dir_ + "degrees.jpg";
  call.x1 = -84;
  call.y1 = 42;
  call.x2 = -83.5;
  call.y2 = 42.25;
  call.epsg = 4326;
  call.width = 40;
  call.height = 20;
  ASSERT_EQ(GetMap(call), 1);
  EXPECT_NE(LastQuery().find("&SRS=EPSG:4326&BBOX=-84.000000,42.000000,-83.500000,42.250000&"
                             "width=40&height=20&"),
            std::string::npos)
      << LastQuery();
}

TEST_F(MapRequestTest, PortAndRequestPrefixComeFromTheSettings) {
  // Blanks in the prefix do not keep the request from opening: they are sent percent-encoded.
  LoadSkyplate(
      "\"TerraServerHTTPPort\"=\"8080\"\n"
      "\"TerraServerRequest\"=\"ogcmap.ashx?version=1.1.1&request=GetMap&note=two words\"\n");
  RouteToLoopback({{std::string(kBuiltInHost) + ":8080", service_.port()}});
  MapCall call;
  call.path = dir_ + "prefixed.jpg";
  ASSERT_EQ(GetMap(call), 1);
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_TRUE(recorded[0].request_line.starts_with(
      "GET /ogcmap.ashx?version=1.1.1&request=GetMap&note=two%20words&Layers=doq&"))
      << recorded[0].request_line;
  EXPECT_EQ(HeaderOf(recorded[0], "Host"), std::string(kBuiltInHost) + ":8080");
}

enum class Written { kNothing, kWholeImage, kPartOfImage };

TEST_F(MapRequestTest, EveryKindOfAnswerHasItsResult) {
  LoadSkyplate();
  const std::string whole_image = ServiceImage(kExampleObjectName);
  const struct {
    const char* what;
    ServiceFaults faults;
    bool null_width = false;
    bool unwritable_path = false;
    int16_t result;
    Written file;
    const char* dialog_line = nullptr;  // part of the one line the login dialog writes
  } cases[] = {
      {.what = "an image", .faults = {}, .result = 1, .file = Written::kWholeImage},
      {.what = "a content type in capitals",
       .faults = {.image_content_type = "IMAGE/JPEG"},
       .result = 1,
       .file = Written::kWholeImage},
      {.what = "image/jpg",
       .faults = {.image_content_type = "image/jpg"},
       .result = 1,
       .file = Written::kWholeImage},
      {.what = "a content type with a parameter",
       .faults = {.image_content_type = "image/jpeg; charset=binary"},
       .result = -3,
       .file = Written::kNothing},
      {.what = "an HTML page",
       .faults = {.image_content_type = "text/html"},
       .result = -3,
       .file = Written::kNothing},
      {.what = "the service's exception report for a width of 0",
       .faults = {},
       .null_width = true,
       .result = -3,
       .file = Written::kNothing},
      {.what = "a server login",
       .faults = {.require_server_login = true},
       .result = -3,
       .file = Written::kNothing,
       .dialog_line = "server login (user name, password) for imagery.skyplate.localhost:80, "
                      "Basic realm=\"imagery\": nobody at the screen [answered Cancel, 1223]"},
      {.what = "a proxy login asked by the server",
       .faults = {.require_proxy_login = true},
       .result = -3,
       .file = Written::kNothing,
       .dialog_line = "proxy login"},
      {.what = "a server login without its challenge",
       .faults = {.require_server_login = true, .omit_login_challenge = true},
       .result = -10,
       .file = Written::kNothing,
       .dialog_line = "status 401 without a WWW-Authenticate line [answered nothing to ask, 0]"},
      {.what = "a proxy login without its challenge",
       .faults = {.require_proxy_login = true, .omit_login_challenge = true},
       .result = -10,
       .file = Written::kNothing,
       .dialog_line = "status 407 without a Proxy-Authenticate line"},
      {.what = "a dropped connection",
       .faults = {.drop_connections = true},
       .result = -4,
       .file = Written::kNothing},
      {.what = "a body cut short",
       .faults = {.truncate_bodies = true},
       .result = -4,
       .file = Written::kPartOfImage},
      {.what = "an output file that cannot be made",
       .faults = {},
       .unwritable_path = true,
       .result = -4,
       .file = Written::kNothing},
      {.what = "an image again", .faults = {}, .result = 1, .file = Written::kWholeImage},
  };
  int index = 0;
  for (const auto& c : cases) {
    service_.SetFaults(c.faults);
    MapCall call;
    call.path =
        dir_ + (c.unwritable_path ? "no/such/folder/" : "") + std::to_string(index++) + ".jpg";
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.null_width ? GetMapWithoutWidth(call) : GetMap(call), c.result) << c.what;
    const std::string errors = testing::internal::GetCapturedStderr();
    if (c.dialog_line != nullptr) {
      EXPECT_NE(errors.find("internet error dialog: error 12014, flags 6, owner 0: "),
                std::string::npos)
          << c.what << ": " << errors;
      EXPECT_NE(errors.find(c.dialog_line), std::string::npos) << c.what << ": " << errors;
    } else {
      EXPECT_EQ(errors, "") << c.what;
    }
    switch (c.file) {
      case Written::kNothing:
        EXPECT_FALSE(std::filesystem::exists(call.path)) << c.what;
        break;
      case Written::kWholeImage:
        EXPECT_TRUE(test_support::ReadFile(call.path) == whole_image) << c.what;
        break;
      case Written::kPartOfImage:
        EXPECT_GT(FileSize(call.path), 0u) << c.what;
        EXPECT_LT(FileSize(call.path), whole_image.size()) << c.what;
        break;
    }
  }
}

TEST_F(MapRequestTest, FailedRequestsRotateTheHostAndASuccessKeepsIt) {
  LoadSkyplate("\"TerraServerHTTP\"=\"configured.skyplate.localhost\"\n");
  RouteToLoopback({{std::string(kBuiltInHost) + ":80", service_.port()},
                   {std::string(kConfiguredHost) + ":80", service_.port()}});
  MapCall call;
  call.path = dir_ + "rotation.jpg";

  // A request that fails before it has a connection is not counted.
  SetUpProxy("no proxy!", 8080, "", "");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(GetMap(call), -4);
  SetUpProxy("", 0, "", "");
  EXPECT_EQ(service_.requests().Count(), 0u);

  const struct {
    bool fail;
    int16_t result;
    const char* host;
  } steps[] = {
      {true, -4, kBuiltInHost},    {true, -4, kBuiltInHost},    {true, -4, kBuiltInHost},
      {false, 1, kConfiguredHost}, {false, 1, kConfiguredHost}, {true, -4, kConfiguredHost},
      {false, 1, kBuiltInHost},    {false, 1, kBuiltInHost},
  };
  int call_number = 1;
  for (const auto& step : steps) {
    service_.SetFaults({.drop_connections = step.fail});
    EXPECT_EQ(GetMap(call), step.result) << "call " << call_number;
    EXPECT_EQ(LastHost(), step.host) << "call " << call_number;
    ++call_number;
  }
}

TEST_F(MapRequestTest, AConfiguredHostThatIsNoHostNameGivesNoConnection) {
  LoadSkyplate("\"TerraServerHTTP\"=\"maps server!\"\n");
  MapCall call;
  call.path = dir_ + "nohost.jpg";
  service_.SetFaults({.drop_connections = true});
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(GetMap(call), -4);
  service_.SetFaults({});
  EXPECT_EQ(GetMap(call), -1);
  EXPECT_EQ(service_.requests().Count(), 3u);
  EXPECT_FALSE(std::filesystem::exists(call.path));
  // The failed connection counted, so the rotation has moved on to the built-in host.
  EXPECT_EQ(GetMap(call), 1);
}

TEST_F(MapRequestTest, ProxyCredentialsGoToTheProxyWithEveryMapRequest) {
  LoadSkyplate();
  MapCall call;
  call.path = dir_ + "proxied.jpg";
  service_.SetFaults({.require_proxy_login = true});
  // The service stands in for the proxy; it serves requests in absolute form.
  SetUpProxy("127.0.0.1", service_.port(), "mapuser", "secret");
  EXPECT_EQ(GetMap(call), 1);
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].request_line,
            std::string("GET http://") + kBuiltInHost + "/" + kExampleObjectName + " HTTP/1.1");
  EXPECT_EQ(HeaderOf(recorded[0], "Proxy-Authorization"), "Basic bWFwdXNlcjpzZWNyZXQ=");

  testing::internal::CaptureStderr();
  SetUpProxy("127.0.0.1", service_.port(), "mapuser", "wrong");
  EXPECT_EQ(GetMap(call), -3);
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find(
          "proxy login (user name, password) for 127.0.0.1:" + std::to_string(service_.port())),
      std::string::npos);

  // Without a proxy the kept user name goes nowhere; null texts read as empty ones.
  service_.SetFaults({});
  SetUpProxy("", 0, "mapuser", "secret");
  EXPECT_EQ(GetMap(call), 1);
  EXPECT_EQ(HeaderOf(service_.requests().All().back(), "Proxy-Authorization"), std::nullopt);
  SetUpProxy(nullptr, 3128, nullptr, nullptr);
  EXPECT_EQ(GetMap(call), 1);
}

TEST_F(MapRequestTest, ALoginEnteredAtTheDialogEndsThisCallAndServesTheNext) {
  LoadSkyplate();
  const std::string whole_image = ServiceImage(kExampleObjectName);
  test_support::UseUiScript(
      "always caption \"Enter Network Password\": type 1003 \"mapuser\"; type 1004 \"secret\"; "
      "click 1\n");
  const struct {
    const char* what;
    ServiceFaults faults;
    bool via_proxy;
    const char* header;
  } cases[] = {
      {"server", {.require_server_login = true}, false, "Authorization"},
      // The service stands in for the proxy.
      {"proxy", {.require_proxy_login = true}, true, "Proxy-Authorization"},
  };
  for (const auto& c : cases) {
    service_.SetFaults(c.faults);
    if (c.via_proxy)
      SetUpProxy("127.0.0.1", service_.port(), "", "");
    MapCall call;
    call.path = dir_ + c.what + ".jpg";
    testing::internal::CaptureStderr();
    // The dialog's answer (OK, 12032) is kept and the request is not sent again: no image.
    EXPECT_EQ(GetMap(call), -3) << c.what;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("entered [answered OK, 12032]"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("secret"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(call.path)) << c.what;
    const size_t asked = service_.requests().Count();

    // The next call logs in with what the user entered, without asking again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetMap(call), 1) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_TRUE(test_support::ReadFile(call.path) == whole_image) << c.what;
    const auto recorded = service_.requests().All();
    ASSERT_EQ(recorded.size(), asked + 1) << c.what;
    EXPECT_EQ(HeaderOf(recorded.back(), c.header), "Basic bWFwdXNlcjpzZWNyZXQ=") << c.what;
  }
}

TEST_F(MapRequestTest, TheLoginDialogBelongsToTheOpenSplashScreenElseToTheHostWindow) {
  LoadSkyplate();
  service_.SetFaults({.require_server_login = true});
  const PLATFORM_HWND host = platform::ui::CreateWindowEx(
      0, "MDIClient", "MapInfo", platform::ui::kWsPopup, 0, 0, 800, 600, 0, 0, nullptr);
  skyplate_.Find<decltype(AL_ShowSplashScreen)>("AL_ShowSplashScreen")(host);
  const PLATFORM_HWND splash = platform::ui::FindWindowEx(0, 0, "#32770", nullptr);
  ASSERT_NE(splash, 0u);
  MapCall call;
  call.path = dir_ + "owned.jpg";
  for (const PLATFORM_HWND owner : {splash, host}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetMap(call), -3);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(", owner " + std::to_string(owner) + ": server login"), std::string::npos)
        << errors;
    skyplate_.Find<decltype(AL_RemoveSplashScreen)>("AL_RemoveSplashScreen")();
  }
}

TEST_F(MapRequestTest, ASplashThatOwnsTheLoginDialogStaysUntilTheDialogIsAnswered) {
  LoadSkyplate();
  service_.SetFaults({.require_server_login = true});
  platform::UseManualClock(1000);
  skyplate_.Find<decltype(AL_ShowSplashScreen)>("AL_ShowSplashScreen")(0);
  const PLATFORM_HWND splash = platform::ui::FindWindowEx(0, 0, "#32770", nullptr);
  // The user answers late: after the splash's three seconds have passed.
  test_support::UseUiScript("caption \"never matches\": close\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "10000");
  std::thread user([] {
    PLATFORM_HWND dialog = 0;
    for (int i = 0; i < 1000 && dialog == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      dialog = platform::ui::FindWindow(nullptr, "Enter Network Password");
    }
    platform::AdvanceClock(3100);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the timer has fired
    platform::ui::PostMessage(dialog, platform::ui::kWmCommand, platform::kIdCancel, 0);
  });
  MapCall call;
  call.path = dir_ + "late.jpg";
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetMap(call), -3);
  const std::string errors = testing::internal::GetCapturedStderr();
  user.join();
  EXPECT_NE(errors.find("cancelled [answered Cancel, 1223]"), std::string::npos) << errors;

  // Once the dialog is gone, the splash closes at its timer's next turn.
  EXPECT_TRUE(platform::ui::IsWindow(splash));
  platform::AdvanceClock(3000);
  platform::ui::Msg msg;
  while (platform::ui::PeekMessage(&msg, 0, 0, 0, platform::ui::kPmRemove))
    platform::ui::DispatchMessage(&msg);
  EXPECT_FALSE(platform::ui::IsWindow(splash));
}

TEST_F(MapRequestTest, ASilentServiceTimesOutAfterTenSeconds) {
  LoadSkyplate();
  service_.SetFaults({.answer_delay_ms = 60'000});
  MapCall call;
  call.path = dir_ + "silent.jpg";
  const auto start = Clock::now();
  EXPECT_EQ(GetMap(call), -4);
  EXPECT_GE(SecondsSince(start), 9.5);
  EXPECT_LT(SecondsSince(start), 13.0);
  EXPECT_FALSE(std::filesystem::exists(call.path));
}

TEST_F(MapRequestTest, AStallingBodyTimesOutAndLeavesWhatArrived) {
  LoadSkyplate();
  service_.SetFaults({.body_stall_ms = 60'000});
  platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, "500");
  MapCall call;
  call.path = dir_ + "stalled.jpg";
  call.imagery_type = 3;
  call.width = 2000;
  call.height = 2000;
  const auto start = Clock::now();
  EXPECT_EQ(GetMap(call), -4);
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_GT(FileSize(call.path), 0u);
  platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, std::nullopt);
}

// A server that keeps sending a byte now and then never lets a time-out fire; the request's
// deadline ends the call all the same.
TEST_F(MapRequestTest, AnImageTricklingInEndsAtTheRequestDeadline) {
  LoadSkyplate();
  net_test::RawServer trickle(
      {"HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 100000\r\n\r\n", 20'000,
       50});
  RouteToLoopback({{std::string(kBuiltInHost) + ":80", trickle.port()}});
  platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, "1000");
  MapCall call;
  call.path = dir_ + "trickled.jpg";
  const auto start = Clock::now();
  EXPECT_EQ(GetMap(call), -4);
  EXPECT_LT(SecondsSince(start), 5.0);
  platform::SetEnvironmentValue(platform::net::kTimeoutCapVariable, std::nullopt);
}

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field))
      return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

TEST(MapStreamingTest, AFiftyMegabyteImageIsWrittenInConstantMemory) {
  if (test_support::UnderAddressSanitizer())
    GTEST_SKIP() << "peak memory is not meaningful under a sanitizer";
  // The service runs in a process of its own, so that only the export's memory is measured.
  net_test::ServiceProcess service("--jpeg-quality 100");
  ASSERT_GT(service.port(), 0);
  RouteToLoopback({{std::string(kBuiltInHost) + ":80", service.port()}});
  platform::Library skyplate = test_support::LoadProduct("libskyplate.so");
  auto* get_map = skyplate.Find<decltype(AL_GetTerraServiceMap)>("AL_GetTerraServiceMap");
  const std::string dir = test_support::ScratchDirectory();
  const auto fetch = [&](int32_t side, double east_north_metres) {
    return get_map(500000, 4000000, 500000 + east_north_metres, 4000000 + east_north_metres, 26916,
                   (dir + "big.jpg").c_str(), &side, &side, 3, 0, kNoPoint, kNoPoint);
  };
  ASSERT_EQ(fetch(64, 32), 1);  // sets up the HTTP layer once

  // Resets the peak to the current resident size, where the kernel allows it.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long resident_before = std::max(StatusKb("VmRSS:"), StatusKb("VmHWM:"));
  ASSERT_EQ(fetch(10000, 5000), 1);
  const long growth = StatusKb("VmHWM:") - resident_before;
  EXPECT_GT(FileSize(dir + "big.jpg"), 50'000'000u);
  EXPECT_LT(growth, 4096) << "kB";
  platform::SetEnvironmentValue(platform::net::kConnectToVariable, std::nullopt);
}

}  // namespace
}  // namespace terraserver_test
