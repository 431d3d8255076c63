/*
 * Helpers and fixture methods for tests that call the Skyplate library's exports against an
 * imagery service on loopback. SetUp starts the service and points the built-in host's port 80 at
 * it through the connect-to environment variable, and TearDown removes that variable. LoadSkyplate
 * imports any System values before it loads the library, and every export wrapper looks its export
 * up in that loaded library, so LoadSkyplate must run first. The free functions build canned HTTP
 * and SOAP answers and read headers from requests the service recorded.
 */
#include "tests/terraserver/skyplate_service_fixture.h"

#include "platform/base/environment.h"
#include "platform/net/connect_to.h"
#include "tests/platform/net_test_client.h"

namespace terraserver_test {

void RouteToLoopback(const std::vector<std::pair<std::string, int>>& routes) {
  std::string table;
  for (const auto& [from, port] : routes)
    table += (table.empty() ? "" : ",") + from + ":127.0.0.1:" + std::to_string(port);
  platform::SetEnvironmentValue(platform::net::kConnectToVariable, table);
}

std::string HttpAnswer(int status, const std::string& body) {
  // Content-Length is the body's byte count, and the reason phrase is "Answer" whatever the
  // status.
  return "HTTP/1.1 " + std::to_string(status) +
         " Answer\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string TileMetaAnswer(const std::optional<std::string>& capture) {
  // With no capture, the Capture element is left out entirely rather than sent empty; TileExists
  // is true in every answer.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap:Envelope "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetTileMetaFromLonLatPtResponse xmlns=\"http://imagery.skyplate.localhost/\">"
         "<GetTileMetaFromLonLatPtResult><TileExists>true</TileExists>" +
         (capture ? "<Capture>" + *capture + "</Capture>" : std::string()) +
         "</GetTileMetaFromLonLatPtResult></GetTileMetaFromLonLatPtResponse>"
         "</soap:Body></soap:Envelope>\n";
}

std::optional<std::string> HeaderOf(const services::RecordedRequest& request,
                                    const std::string& name) {
  // The first header whose name matches exactly is returned; the comparison is case-sensitive.
  for (const auto& [header, value] : request.headers) {
    if (header == name)
      return value;
  }
  return std::nullopt;
}

void SkyplateServiceTest::SetUp() {
  ASSERT_TRUE(service_.Start());
  // Only the built-in host on port 80 is routed; connections to any other host:port are not
  // redirected.
  RouteToLoopback({{std::string(kBuiltInHost) + ":80", service_.port()}});
}

void SkyplateServiceTest::TearDown() {
  // Unsetting the variable keeps this test's route from reaching later tests in the same process.
  platform::SetEnvironmentValue(platform::net::kConnectToVariable, std::nullopt);
}

void SkyplateServiceTest::LoadSkyplate(const std::string& system_values) {
  // An empty string imports nothing, so the library reads whatever System section already exists.
  if (!system_values.empty()) {
    test_support::ImportRegText(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n" +
        system_values);
  }
  skyplate_ = test_support::LoadProduct("libskyplate.so");
}

int16_t SkyplateServiceTest::GetMap(const MapCall& call) {
  // The export is looked up again on each call; latitude and longitude stay kNoPoint unless the
  // test sets them.
  auto* get_map = skyplate_.Find<decltype(AL_GetTerraServiceMap)>("AL_GetTerraServiceMap");
  return get_map(call.x1, call.y1, call.x2, call.y2, call.epsg, call.path.c_str(), &call.width,
                 &call.height, call.imagery_type, 0, call.latitude, call.longitude);
}

int16_t SkyplateServiceTest::GetMapWithoutWidth(const MapCall& call) {
  auto* get_map = skyplate_.Find<decltype(AL_GetTerraServiceMap)>("AL_GetTerraServiceMap");
  // Identical to GetMap except that the width pointer is null, while height is still passed.
  return get_map(call.x1, call.y1, call.x2, call.y2, call.epsg, call.path.c_str(), nullptr,
                 &call.height, call.imagery_type, 0, call.latitude, call.longitude);
}

void SkyplateServiceTest::SetUpProxy(const char* host, int32_t port, const char* user,
                                     const char* password) {
  skyplate_.Find<decltype(AL_SetUpProxyServer)>("AL_SetUpProxyServer")(host, port, user, password);
}

int16_t SkyplateServiceTest::BestAerialImageType(double x1, double y1, double x2, double y2) {
  return skyplate_.Find<decltype(AL_GetBestAerialImageType)>("AL_GetBestAerialImageType")(x1, y1,
                                                                                          x2, y2);
}

int16_t SkyplateServiceTest::DefaultMapFromTimeZone() {
  return skyplate_.Find<decltype(AL_GetDefaultMapFromTimeZone)>("AL_GetDefaultMapFromTimeZone")();
}

std::string SkyplateServiceTest::ServiceImage(const std::string& object_name) {
  // Fetches straight from the service's loopback port, bypassing both the routing and the library.
  // A failed fetch marks the test failed and returns an empty body.
  const auto fetched = net_test::Fetch("127.0.0.1", service_.port(), object_name);
  EXPECT_TRUE(fetched.ok());
  return fetched.ok() ? fetched->body : std::string();
}

}  // namespace terraserver_test
