// The capture-date lookup: the request as it reaches the service, byte for byte, and what is
// taken from each kind of answer.
#include "skyplate/terraserver/capture_date.h"

#include <gtest/gtest.h>

#include "outside/services/imagery_service.h"
#include "platform/base/environment.h"
#include "platform/net/connect_to.h"
#include "tests/platform/net_raw_server.h"
#include "tests/terraserver/skyplate_service_fixture.h"

namespace terraserver_test {
namespace {

using skyplate::LookupCaptureDate;
using skyplate::ProxySettings;

class CaptureDateTest : public testing::Test {
 protected:
  void TearDown() override {
    platform::SetEnvironmentValue(platform::net::kConnectToVariable, std::nullopt);
  }
  void RouteLookupsTo(int port) { RouteToLoopback({{std::string(kBuiltInHost) + ":80", port}}); }
};

TEST_F(CaptureDateTest, TheRequestReachesTheServiceByteForByte) {
  const net_test::RawServer server({HttpAnswer(200, TileMetaAnswer("2004-03-05T00:00:00")), 0});
  RouteLookupsTo(server.port());
  EXPECT_EQ(LookupCaptureDate({}, 42.25, -83.5, 1, 256), "2004-03-05");
  const std::string body =
      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:msr=\"http://imagery.skyplate.localhost/\">\n"
      "<soapenv:Header/>\n"
      "<soapenv:Body>\n"
      "<msr:GetTileMetaFromLonLatPt>\n"
      "  <msr:point>\n"
      "         <msr:Lon>-83.500000</msr:Lon>\n"
      "         <msr:Lat>42.250000</msr:Lat>\n"
      "  </msr:point>\n"
      "  <msr:theme>1</msr:theme>\n"
      "  <msr:scale>Scale8m</msr:scale>\n"
      "</msr:GetTileMetaFromLonLatPt>\n"
      "</soapenv:Body>\n"
      "</soapenv:Envelope>";
  EXPECT_EQ(server.LastRequest(),
            "POST /TerraService2.asmx HTTP/1.0\r\n"
            "Host: imagery.skyplate.localhost\r\n"
            "User-Agent: AerolithMapInfo\r\n"
            "Accept: text/*\r\n"
            "SoapAction: \"http://imagery.skyplate.localhost/GetTileMetaFromLonLatPt\"\r\n"
            "Content-Type: text/xml; charset=utf-8\r\n"
            "Content-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body);
}

TEST_F(CaptureDateTest, EachImageryTypeAsksForItsTheme) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  RouteLookupsTo(service.port());
  const struct {
    int32_t imagery_type;
    const char* theme;
  } cases[] = {{1, "1"}, {2, "2"}, {3, "4"}, {5, "4"}, {0, "4"}, {-1, "4"}};
  for (const auto& c : cases) {
    const std::string date = LookupCaptureDate({}, 42.25, -83.5, c.imagery_type, 256);
    EXPECT_EQ(date.size(), 10u) << c.imagery_type << ": " << date;
    const std::string body = service.requests().All().back().body;
    EXPECT_NE(body.find(std::string("<msr:theme>") + c.theme + "</msr:theme>"), std::string::npos)
        << c.imagery_type;
  }
}

TEST_F(CaptureDateTest, TheDateIsTheCaptureTextUpToItsT) {
  const std::string padding(skyplate::kCaptureAnswerBufferSize, ' ');
  const struct {
    const char* what;
    std::string answer;
    size_t buffer_size;
    std::string date;
  } cases[] = {
      {"date and time", HttpAnswer(200, TileMetaAnswer("2004-03-05T10:20:30")), 256, "2004-03-05"},
      {"any case", HttpAnswer(200, "<x><capture>2004-03-05t10:20</capture></x>"), 256,
       "2004-03-05"},
      {"no time: up to the T of the closing tag", HttpAnswer(200, TileMetaAnswer("2004-03-05")),
       256, "2004-03-05</CAP"},
      {"a status other than 500 is read", HttpAnswer(404, TileMetaAnswer("1999-01-02T00:00")), 256,
       "1999-01-02"},
      {"a SOAP fault", HttpAnswer(500, TileMetaAnswer("1999-01-02T00:00")), 256, ""},
      {"no capture element", HttpAnswer(200, TileMetaAnswer(std::nullopt)), 256, ""},
      {"cut off before a T", HttpAnswer(200, "<Capture>2004-03-05"), 256, ""},
      {"beyond the looked-at part", HttpAnswer(200, padding + TileMetaAnswer("2004-03-05T00")), 256,
       ""},
      {"just inside the looked-at part",
       HttpAnswer(200, std::string(skyplate::kCaptureAnswerBufferSize - 1 - 20, ' ') +
                           "<Capture>2004-03-05T"),
       256, "2004-03-05"},
      {"longer than the buffer", HttpAnswer(200, "<Capture>" + std::string(100, '9') + "T"), 64,
       std::string(63, '9')},
      {"no answer", "", 256, ""},
      {"not HTTP", "garbage\r\n\r\n", 256, ""},
      {"a body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n<Capture>2004-03-05T00",
       256, ""},
  };
  for (const auto& c : cases) {
    const net_test::RawServer server({c.answer, 0});
    RouteLookupsTo(server.port());
    EXPECT_EQ(LookupCaptureDate({}, 42.25, -83.5, 1, c.buffer_size), c.date) << c.what;
  }
}

TEST_F(CaptureDateTest, TheServicesSpecialAreasAndFailuresGiveTheirDates) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  RouteLookupsTo(service.port());
  EXPECT_EQ(LookupCaptureDate({}, 40.5, -100.5, 1, 256), "1970-01-01");
  EXPECT_EQ(LookupCaptureDate({}, 40.5, -101.5, 1, 256), "");  // no tile there
  EXPECT_EQ(LookupCaptureDate({}, 40.5, -102.5, 1, 256), "");  // the service fails there

  testing::internal::CaptureStderr();
  service.SetFaults({.require_server_login = true});
  EXPECT_EQ(LookupCaptureDate({}, 42.25, -83.5, 1, 256), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "server login (user name, password) for imagery.skyplate.localhost:80"),
            std::string::npos);

  platform::SetEnvironmentValue(platform::net::kConnectToVariable,
                                std::string(kBuiltInHost) + ":80:nowhere.invalid:80");
  EXPECT_EQ(LookupCaptureDate({}, 42.25, -83.5, 1, 256), "");
}

TEST_F(CaptureDateTest, TheProxyCarriesTheLookupWithoutCredentials) {
  services::ImageryService proxy;
  ASSERT_TRUE(proxy.Start());
  ProxySettings settings;
  skyplate::SetUpProxyServer(settings, "127.0.0.1", proxy.port(), "mapuser", "secret");
  EXPECT_EQ(LookupCaptureDate(settings, 42.25, -83.5, 2, 256).size(), 10u);
  const auto recorded = proxy.requests().All();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].request_line,
            "POST http://imagery.skyplate.localhost/TerraService2.asmx HTTP/1.0");
  EXPECT_EQ(HeaderOf(recorded[0], "Proxy-Authorization"), std::nullopt);
}

}  // namespace
}  // namespace terraserver_test
