/*
 * Turns a WMS GetMap query into a map window in metres and an image size, or into a WmsException,
 * and writes such exceptions as a ServiceExceptionReport. ReadGetMap checks layers, styles,
 * format, coordinate system, bounding box and size in that order and stops at the first problem.
 * Parameter names match without regard to case, and the first match wins. Geographic boxes are
 * scaled to metres, and any other EPSG code's box is taken as metres already.
 */
#include "outside/services/wms_request.h"

#include <optional>
#include <utility>

#include "outside/services/world_cells.h"
#include "platform/net/ascii_text.h"
#include "platform/net/xml_text.h"

namespace services {
namespace {

using platform::net::EqualsIgnoringCase;

std::optional<std::string> Parameter(const QueryParameters& parameters, std::string_view name) {
  for (const auto& [key, value] : parameters) {
    if (EqualsIgnoringCase(key, name))
      return value;
  }
  return std::nullopt;
}

std::optional<double> Number(std::string_view text) {
  return platform::net::ReadNumber<double>(platform::net::TrimBlanks(text));
}

// Unlike Number, the text is not trimmed, and any value outside 1 to kMaxImageSide counts as
// missing.
std::optional<int> ImageSide(const std::optional<std::string>& text) {
  const auto value = text ? platform::net::ReadNumber<int>(*text) : std::nullopt;
  if (!value || *value < 1 || *value > kMaxImageSide)
    return std::nullopt;
  return value;
}

// Always returns at least one part and keeps empty ones: "" gives {""}, and "a,,b" gives {"a", "",
// "b"}.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos)
      return parts;
    start = comma + 1;
  }
}

bool IsGeographic(int epsg) {
  return epsg == 4326 || epsg == 4269 || epsg == 4267;
}

void GeographicToMetres(double longitude, double latitude, double& x, double& y) {
  x = longitude * kMetresPerDegreeEast;
  y = latitude * kMetresPerDegreeNorth;
}

}  // namespace

bool AsksForGetMap(const QueryParameters& parameters) {
  const auto request = Parameter(parameters, "request");
  return request && EqualsIgnoringCase(*request, "GetMap");
}

std::variant<GetMapRequest, WmsException> ReadGetMap(const QueryParameters& parameters) {
  GetMapRequest request;
  const auto layers = Parameter(parameters, "layers");
  if (!layers || layers->empty())
    return WmsException{"LayerNotDefined", "No layer was requested."};
  const auto layer_names = SplitCommas(*layers);
  // Every name must be defined, but walking backwards leaves the first name in request.layer:
  // "a,b" checks b, then a, and keeps a.
  for (auto it = layer_names.rbegin(); it != layer_names.rend(); ++it) {
    const auto layer = MapLayerNamed(*it);
    if (!layer)
      return WmsException{"LayerNotDefined", "Layer '" + *it + "' is not defined."};
    request.layer = *layer;
  }
  // An absent styles parameter splits into one empty entry, so it passes like "default".
  const auto styles = Parameter(parameters, "styles").value_or("");
  for (const std::string& style : SplitCommas(styles)) {
    if (!style.empty() && !EqualsIgnoringCase(style, "default"))
      return WmsException{"StyleNotDefined", "Style '" + style + "' is not defined."};
  }
  const auto format = Parameter(parameters, "format");
  if (format && !EqualsIgnoringCase(*format, "image/jpeg"))
    return WmsException{"InvalidFormat", "Format '" + *format + "' is not supported."};

  // WMS 1.3.0 names the system CRS and gives geographic boxes latitude first.
  const auto version = Parameter(parameters, "version");
  // String comparison, so "1.3.0" and "2.0" count as latitude first and "1.1.1" does not.
  const bool latitude_first_version = version && *version >= "1.3.0";
  // srs wins whenever it is present, even empty; crs is read only when there is no srs.
  const auto srs =
      Parameter(parameters, "srs") ? Parameter(parameters, "srs") : Parameter(parameters, "crs");
  std::optional<int> epsg;
  // Any positive EPSG code is accepted here, and codes other than 4326, 4269 and 4267 are simply
  // read as metres.
  if (srs && srs->size() > 5 && EqualsIgnoringCase(srs->substr(0, 5), "EPSG:")) {
    const auto code = platform::net::ReadNumber<int>(std::string_view(*srs).substr(5));
    if (code && *code > 0)
      epsg = code;
  }
  if (!epsg)
    return WmsException{"InvalidSRS", "SRS '" + srs.value_or("") + "' is not supported."};

  const auto bbox = Parameter(parameters, "bbox");
  const auto corners = SplitCommas(bbox.value_or(""));
  std::optional<double> values[4];
  // Numbers are read only when there are exactly four parts, so "1,2,3" leaves every value empty.
  for (size_t i = 0; i < 4 && corners.size() == 4; ++i)
    values[i] = Number(corners[i]);
  // A 1.3.0 box "40,-105,41,-104" becomes longitude -105 to -104 and latitude 40 to 41 after the
  // swaps.
  if (latitude_first_version && IsGeographic(*epsg)) {
    std::swap(values[0], values[1]);
    std::swap(values[2], values[3]);
  }
  // Written as !(a < b), so a NaN value also fails, and so does an empty box.
  if (corners.size() != 4 || !values[0] || !values[1] || !values[2] || !values[3] ||
      !(*values[0] < *values[2]) || !(*values[1] < *values[3]))
    return WmsException{"", "BBOX '" + bbox.value_or("") +
                                "' is not minx,miny,maxx,maxy with minx < maxx and miny < maxy."};
  MapWindow& window = request.window;
  if (IsGeographic(*epsg)) {
    if (*values[0] < -180 || *values[2] > 180 || *values[1] < -90 || *values[3] > 90)
      return WmsException{"", "BBOX '" + *bbox + "' lies outside the world."};
    GeographicToMetres(*values[0], *values[1], window.west, window.south);
    GeographicToMetres(*values[2], *values[3], window.east, window.north);
  } else {
    window.west = *values[0];
    window.south = *values[1];
    window.east = *values[2];
    window.north = *values[3];
  }

  const auto width = ImageSide(Parameter(parameters, "width"));
  const auto height = ImageSide(Parameter(parameters, "height"));
  if (!width || !height)
    return WmsException{"", "WIDTH and HEIGHT must be whole numbers from 1 to " +
                                std::to_string(kMaxImageSide) + "."};
  window.width = *width;
  window.height = *height;
  return request;
}

// The report always says version 1.1.1, and an empty code leaves out the code attribute.
std::string ServiceExceptionReport(const WmsException& exception) {
  std::string report =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ServiceExceptionReport version=\"1.1.1\">\n"
      "  <ServiceException";
  if (!exception.code.empty())
    report += " code=\"" + platform::net::EscapeXmlText(exception.code) + "\"";
  report += ">" + platform::net::EscapeXmlText(exception.message) +
            "</ServiceException>\n</ServiceExceptionReport>\n";
  return report;
}

}  // namespace services
