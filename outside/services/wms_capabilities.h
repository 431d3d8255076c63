// The WMS GetCapabilities answer, so that WMS clients (QGIS, GDAL's WMS driver) can list the
// service's layers, styles, formats and coordinate systems before asking for maps. Versions
// 1.1.1 and 1.3.0; a request for another version is answered in the nearest one, as WMS
// version negotiation has it.
#pragma once

#include <string>
#include <string_view>

#include "outside/services/wms_request.h"

namespace services {

struct CapabilitiesAnswer {
  std::string content_type;
  std::string body;
};

// Whether the parameters ask for GetCapabilities ("request", without regard to case).
bool AsksForCapabilities(const QueryParameters& parameters);

// The capabilities document for the version asked (none or 1.3.0 and above: 1.3.0; below it:
// 1.1.1), naming 'online_resource' (the service's URL as the client reached it) for every
// operation.
CapabilitiesAnswer Capabilities(const QueryParameters& parameters,
                                std::string_view online_resource);

}  // namespace services
