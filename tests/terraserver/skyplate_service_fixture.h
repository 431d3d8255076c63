// Tests of Skyplate's map service exports: the product library loaded fresh in each test's
// process, and an imagery service on loopback that the built-in host name reaches.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outside/services/imagery_service.h"
#include "platform/base/library.h"
#include "skyplate.h"
#include "tests/support/test_support.h"

namespace terraserver_test {

inline constexpr char kBuiltInHost[] = "imagery.skyplate.localhost";
inline constexpr double kNoPoint = -9999.0;

// The example of a map request: 800 by 600 aerial photograph pixels of a UTM zone 16 box.
struct MapCall {
  double x1 = 500000;
  double y1 = 4000000;
  double x2 = 501000;
  double y2 = 4001000;
  int32_t epsg = 26916;
  std::string path;
  int32_t width = 800;
  int32_t height = 600;
  int32_t imagery_type = 1;
  double latitude = kNoPoint;
  double longitude = kNoPoint;
};

// The object name the example asks for.
inline constexpr char kExampleObjectName[] =
    "ogcmap.ashx?version=1.1.1&request=GetMap&Layers=doq&Styles=&SRS=EPSG:26916&BBOX=500000.000000,"
    "4000000.000000,501000.000000,4001000.000000&width=800&height=600&format=image/"
    "jpeg&Exceptions=se_xml";

// Sends connections for each "host:port" to a loopback port, through PLATFORM_CONNECT_TO.
void RouteToLoopback(const std::vector<std::pair<std::string, int>>& routes);

// An HTTP answer with the body, as a loopback server sends it.
std::string HttpAnswer(int status, const std::string& body);

// A capture-date answer of the service with this Capture element text, or none for nothing.
std::string TileMetaAnswer(const std::optional<std::string>& capture);

// The value of a recorded request's header, or nothing.
std::optional<std::string> HeaderOf(const services::RecordedRequest& request,
                                    const std::string& name);

class SkyplateServiceTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Provisions the machine-wide "System" section with the given REGEDIT4 value lines, then
  // loads the library, which reads them.
  void LoadSkyplate(const std::string& system_values = "");

  int16_t GetMap(const MapCall& call);
  // A call with a null width pointer, as a careless caller makes it.
  int16_t GetMapWithoutWidth(const MapCall& call);
  void SetUpProxy(const char* host, int32_t port, const char* user, const char* password);
  int16_t BestAerialImageType(double x1, double y1, double x2, double y2);
  int16_t DefaultMapFromTimeZone();

  // The body the service sends for a call's object name, fetched directly.
  std::string ServiceImage(const std::string& object_name);

  services::ImageryService service_;
  platform::Library skyplate_;
  const std::string dir_ = test_support::ScratchDirectory();
};

}  // namespace terraserver_test
