/*
 * Answers the GetTileMetaFromLonLatPt SOAP operation without a real SOAP stack. AnswerTileMeta
 * checks the SOAPAction header, reads Lon, Lat and theme from the envelope, maps the point to a
 * 1600-metre tile grid and writes the response by string concatenation, echoing the namespace the
 * client used. Errors come back as SOAP 1.1 faults with status 500. Capture dates come from a hash
 * of the tile and theme, so repeated requests for the same tile get the same date.
 */
#include "outside/services/tile_meta.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "outside/services/world_cells.h"
#include "platform/net/ascii_text.h"
#include "platform/net/xml_text.h"

namespace services {
namespace {

constexpr double kTileMetres = 1600;  // 200 pixels of 8 metres

const char kEnvelopeStart[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>";
const char kEnvelopeEnd[] = "</soap:Body></soap:Envelope>\n";

// The code is written with the soap: prefix, so "Client" becomes soap:Client; only the fault text
// is escaped.
SoapReply Fault(std::string_view code, std::string_view text) {
  return {500, std::string(kEnvelopeStart) + "<soap:Fault><faultcode>soap:" + std::string(code) +
                   "</faultcode><faultstring>" + platform::net::EscapeXmlText(text) +
                   "</faultstring><detail /></soap:Fault>" + kEnvelopeEnd};
}

// Nothing when the element is absent or unreadable, or when its trimmed text does not read as a
// number.
std::optional<double> NumberIn(std::string_view envelope, std::string_view element) {
  const auto found = platform::net::FindElementText(envelope, element);
  if (found.outcome != platform::net::XmlRead::kFound)
    return std::nullopt;
  return platform::net::ReadNumber<double>(platform::net::TrimBlanks(found.text));
}

// Years are theme-dependent, with theme 4 giving 2002 to 2006, theme 2 giving 1975 to 1995 and the
// rest 1988 to 1999. Different bytes of the hash pick the month (1 to 12) and the day (1 to 28),
// so each month has a valid date.
std::string CaptureDate(int64_t x, int64_t y, int theme) {
  const uint32_t h = CellHash(x, y, static_cast<uint32_t>(theme));
  const int first_year = theme == 4 ? 2002 : theme == 2 ? 1975 : 1988;
  const int years = theme == 4 ? 5 : theme == 2 ? 21 : 12;
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00",
                first_year + static_cast<int>(h % static_cast<uint32_t>(years)), (h >> 8) % 12 + 1,
                (h >> 16) % 28 + 1);
  return date;
}

// Only themes 1 to 4 reach here, so the default branch stands for theme 4.
const char* ThemeName(int theme) {
  switch (theme) {
    case 1:
      return "Photo";
    case 2:
      return "Topo";
    case 3:
      return "Relief";
    default:
      return "UrbanArea";
  }
}

std::string Corner(std::string_view name, double lon, double lat) {
  char text[160];
  // %.*s takes the length from the string_view, which need not end in a null character.
  std::snprintf(text, sizeof text, "<%.*s><Lon>%.6f</Lon><Lat>%.6f</Lat></%.*s>",
                static_cast<int>(name.size()), name.data(), lon, lat, static_cast<int>(name.size()),
                name.data());
  return text;
}

}  // namespace

SoapReply AnswerTileMeta(std::string_view soap_action, std::string_view envelope) {
  std::string_view action = platform::net::TrimBlanks(soap_action);
  if (action.size() >= 2 && action.front() == '"' && action.back() == '"')
    action = action.substr(1, action.size() - 2);
  if (!action.ends_with(kTileMetaOperation))
    return Fault("Client", "Server did not recognize the value of HTTP Header SOAPAction: " +
                               std::string(soap_action) + ".");
  const std::string name_space(action.substr(0, action.size() - kTileMetaOperation.size()));

  const auto longitude = NumberIn(envelope, "Lon");
  const auto latitude = NumberIn(envelope, "Lat");
  const auto theme = NumberIn(envelope, "theme");
  if (!longitude || !latitude || !theme)
    return Fault("Client", "The request has no point and theme that can be read.");
  // The bounds are inclusive, so longitude 180 and latitude -90 are accepted.
  if (*longitude < -180 || *longitude > 180 || *latitude < -90 || *latitude > 90)
    return Fault("Client", "The point lies outside the world.");
  // The theme is read as a double and must equal 1, 2, 3 or 4 exactly; 2.5 or 0 is rejected, which
  // makes the int cast below exact.
  if (*theme != 1 && *theme != 2 && *theme != 3 && *theme != 4)
    return Fault("Client", "Theme " + std::to_string(*theme) + " is not known.");
  const int theme_code = static_cast<int>(*theme);

  // Each test area is half-open, so latitude 41 or longitude -102 falls into the next case and not
  // this one.
  const bool special_band = *latitude >= 40 && *latitude < 41;
  if (special_band && *longitude >= -103 && *longitude < -102)
    return Fault("Server", "The tile database is not available for this area.");
  const bool no_tile = special_band && *longitude >= -102 && *longitude < -101;
  const bool unknown_date = special_band && *longitude >= -101 && *longitude < -100;

  // floor rather than truncation keeps negative coordinates in the tile below them: a longitude
  // just west of 0 gives x = -1, not 0.
  const auto x = static_cast<int64_t>(std::floor(*longitude * kMetresPerDegreeEast / kTileMetres));
  const auto y = static_cast<int64_t>(std::floor(*latitude * kMetresPerDegreeNorth / kTileMetres));
  // The edges are recomputed from the tile index, so the reported corners enclose the requested
  // point rather than centring on it.
  const double west = static_cast<double>(x) * kTileMetres / kMetresPerDegreeEast;
  const double east = static_cast<double>(x + 1) * kTileMetres / kMetresPerDegreeEast;
  const double south = static_cast<double>(y) * kTileMetres / kMetresPerDegreeNorth;
  const double north = static_cast<double>(y + 1) * kTileMetres / kMetresPerDegreeNorth;

  std::string body = kEnvelopeStart;
  body += "<GetTileMetaFromLonLatPtResponse xmlns=\"" + platform::net::EscapeXmlText(name_space) +
          "\">";
  body += "<GetTileMetaFromLonLatPtResult><Id><Theme>" + std::string(ThemeName(theme_code)) +
          "</Theme><Scale>Scale8m</Scale><Scene>13</Scene><X>" + std::to_string(x) + "</X><Y>" +
          std::to_string(y) + "</Y></Id>";
  body += std::string("<TileExists>") + (no_tile ? "false" : "true") + "</TileExists>";
  body += Corner("NorthWest", west, north) + Corner("NorthEast", east, north) +
          Corner("SouthWest", west, south) + Corner("SouthEast", east, south) +
          Corner("Center", (west + east) / 2, (south + north) / 2);
  // For the no-tile area TileExists is false and there is no Capture element at all.
  if (!no_tile)
    body += "<Capture>" +
            (unknown_date ? std::string("1970-01-01T00:00:00") : CaptureDate(x, y, theme_code)) +
            "</Capture>";
  body += "</GetTileMetaFromLonLatPtResult></GetTileMetaFromLonLatPtResponse>";
  body += kEnvelopeEnd;
  return {200, body};
}

}  // namespace services
