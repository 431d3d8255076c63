// Reading a WMS 1.1.1 GetMap request from its query parameters, and the exception report that
// answers one the service cannot draw.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "outside/services/map_layers.h"

namespace services {

// Widest and tallest image the service draws; larger sizes get an exception report.
inline constexpr int kMaxImageSide = 16384;

inline constexpr std::string_view kExceptionContentType = "application/vnd.ogc.se_xml";

// Query parameters as decoded from the request, in their order.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

struct GetMapRequest {
  MapLayer layer = MapLayer::kAerial;  // the first of the listed layers
  MapWindow window;                    // in metres
};

struct WmsException {
  std::string code;  // a WMS exception code, or empty for a general one
  std::string message;
};

// Whether the parameters ask for GetMap ("request", names and value without regard to case).
bool AsksForGetMap(const QueryParameters& parameters);

// The drawing a GetMap request asks for, or why it cannot be drawn: an unknown or missing layer,
// a style, a format other than image/jpeg, a spatial reference (SRS, or CRS in WMS 1.3.0, where
// geographic boxes come latitude first) that is not "EPSG:<code>", a
// bounding box that is not four finite numbers with west < east and south < north (within
// -180..180 and -90..90 for geographic references), or a width or height that is not a whole
// number from 1 to kMaxImageSide.
std::variant<GetMapRequest, WmsException> ReadGetMap(const QueryParameters& parameters);

// A ServiceExceptionReport document with the exception in it.
std::string ServiceExceptionReport(const WmsException& exception);

}  // namespace services
