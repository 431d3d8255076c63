/*
 * Builds the WMS GetCapabilities document as literal XML in version 1.1.1 or 1.3.0. Capabilities
 * picks the version from the first "version" parameter. Both versions list the same operations,
 * layers and coordinate systems, and both point every operation at the URL the client used. They
 * differ in element names, formats and bounding boxes.
 */
#include "outside/services/wms_capabilities.h"

#include <vector>

#include "outside/services/map_layers.h"
#include "platform/net/ascii_text.h"
#include "platform/net/xml_text.h"

namespace services {
namespace {

using platform::net::EqualsIgnoringCase;
using platform::net::EscapeXmlText;

// The systems GetMap draws in: geographic ones in degrees, the rest in metres east and north.
std::vector<std::string> ServedCoordinateSystems() {
  // 87 codes in all: four listed here, then 26901 to 26923 and 32601 to 32660.
  std::vector<std::string> codes = {"EPSG:4326", "EPSG:4269", "EPSG:4267", "EPSG:3857"};
  for (int zone = 1; zone <= 23; ++zone)
    codes.push_back("EPSG:" + std::to_string(26900 + zone));
  for (int zone = 1; zone <= 60; ++zone)
    codes.push_back("EPSG:" + std::to_string(32600 + zone));
  return codes;
}

// Only the first version parameter counts, and it is compared as a string. "1.1.1" and "1.2.0"
// sort below "1.3.0" and get 1.1.1, while "2.0" sorts above it and gets 1.3.0. A missing or empty
// version also gets 1.3.0.
bool AsksForVersion130(const QueryParameters& parameters) {
  for (const auto& [key, value] : parameters) {
    if (EqualsIgnoringCase(key, "version"))
      return value.empty() || value >= "1.3.0";
  }
  return true;
}

// The URL is escaped because it may carry a query with '&', which would otherwise break the
// attribute.
std::string OnlineResource(std::string_view url) {
  return "<OnlineResource xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:type=\"simple\" "
         "xlink:href=\"" +
         EscapeXmlText(url) + "\"/>";
}

// Gives each operation one format and a GET endpoint at the same URL; the formats differ by
// version.
std::string Operation(const char* name, const char* format, std::string_view url) {
  return std::string("      <") + name + ">\n        <Format>" + format +
         "</Format>\n        <DCPType><HTTP><Get>" + OnlineResource(url) +
         "</Get></HTTP></DCPType>\n      </" + name + ">\n";
}

// Each layer offers only the style "default", the one style name ReadGetMap accepts besides an
// empty entry.
std::string Layers() {
  std::string layers;
  for (const MapLayerDescription& layer : MapLayerDescriptions()) {
    layers += std::string("      <Layer queryable=\"0\" opaque=\"1\">\n        <Name>") +
              layer.name + "</Name>\n        <Title>" + layer.title +
              "</Title>\n        <Style><Name>default</Name><Title>Default</Title></Style>\n"
              "      </Layer>\n";
  }
  return layers;
}

// 1.1.1 lists systems as SRS and gives the world box as LatLonBoundingBox in longitude, latitude
// order.
std::string Version111(std::string_view url) {
  std::string systems;
  for (const std::string& code : ServedCoordinateSystems())
    systems += "      <SRS>" + code + "</SRS>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE WMT_MS_Capabilities SYSTEM "
         "\"http://schemas.opengis.net/wms/1.1.1/WMS_MS_Capabilities.dtd\">\n"
         "<WMT_MS_Capabilities version=\"1.1.1\">\n"
         "  <Service>\n    <Name>OGC:WMS</Name>\n    <Title>Skyplate imagery service</Title>\n   "
         " " +
         OnlineResource(url) + "\n  </Service>\n  <Capability>\n    <Request>\n" +
         Operation("GetCapabilities", "application/vnd.ogc.wms_xml", url) +
         Operation("GetMap", "image/jpeg", url) +
         "    </Request>\n    <Exception><Format>application/vnd.ogc.se_xml</Format></Exception>\n"
         "    <Layer>\n      <Title>Skyplate imagery</Title>\n" +
         systems +
         "      <LatLonBoundingBox minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\"/>\n" +
         Layers() + "    </Layer>\n  </Capability>\n</WMT_MS_Capabilities>\n";
}

// 1.3.0 lists systems as CRS, and its EPSG:4326 BoundingBox puts latitude first (minx -90, miny
// -180), as that version orders geographic axes.
std::string Version130(std::string_view url) {
  std::string systems;
  for (const std::string& code : ServedCoordinateSystems())
    systems += "      <CRS>" + code + "</CRS>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
         "  <Service>\n    <Name>WMS</Name>\n    <Title>Skyplate imagery service</Title>\n    " +
         OnlineResource(url) + "\n  </Service>\n  <Capability>\n    <Request>\n" +
         Operation("GetCapabilities", "text/xml", url) + Operation("GetMap", "image/jpeg", url) +
         "    </Request>\n    <Exception><Format>XML</Format></Exception>\n"
         "    <Layer>\n      <Title>Skyplate imagery</Title>\n" +
         systems +
         "      <EX_GeographicBoundingBox><westBoundLongitude>-180</westBoundLongitude>"
         "<eastBoundLongitude>180</eastBoundLongitude><southBoundLatitude>-90</southBoundLatitude>"
         "<northBoundLatitude>90</northBoundLatitude></EX_GeographicBoundingBox>\n"
         "      <BoundingBox CRS=\"EPSG:4326\" minx=\"-90\" miny=\"-180\" maxx=\"90\" "
         "maxy=\"180\"/>\n" +
         Layers() + "    </Layer>\n  </Capability>\n</WMS_Capabilities>\n";
}

}  // namespace

// Only the first request parameter decides, compared without regard to case.
bool AsksForCapabilities(const QueryParameters& parameters) {
  for (const auto& [key, value] : parameters) {
    if (EqualsIgnoringCase(key, "request"))
      return EqualsIgnoringCase(value, "GetCapabilities");
  }
  return false;
}

CapabilitiesAnswer Capabilities(const QueryParameters& parameters,
                                std::string_view online_resource) {
  if (AsksForVersion130(parameters))
    return {"text/xml", Version130(online_resource)};
  return {"application/vnd.ogc.wms_xml", Version111(online_resource)};
}

}  // namespace services
