/*
 * Turns an EPSG code into a CoordinateSystem by asking PROJ's database. LookUpEpsg creates a PROJ
 * context for the call, finds the CRS, copies its name, WKT and first axis, then tries to build
 * MapInfo's CoordSys clause. That clause needs three things: a MapInfo unit (MapInfoUnit), a datum
 * number (kMapInfoDatums) and, for projected systems, a projection line. MapInfoProjection
 * assembles that line from the conversion's parameters, which ProjectionParameters reads and
 * Number prints. Every PROJ handle is held by a unique_ptr with the deleters below, so each is
 * freed on every return path.
 */
#include "outside/host/coordinate_system.h"

#include <proj.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>

namespace host {
namespace {

// Lets unique_ptr free PROJ's contexts and objects with PROJ's own destroy calls.
struct ContextDeleter {
  void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};
struct ObjectDeleter {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using Context = std::unique_ptr<PJ_CONTEXT, ContextDeleter>;
using Object = std::unique_ptr<PJ, ObjectDeleter>;

// MapInfo's numbers of the datums it knows, by EPSG datum code. The NAD 83 realisations differ
// from NAD 83 by less than MapInfo's datum shifts resolve, so they share its number.
const std::map<std::string, int> kMapInfoDatums = {
    {"6326", 104},  // WGS 84
    {"6322", 103},  // WGS 72
    {"6269", 74},   // NAD 83
    {"6152", 74},   // NAD 83 (HARN)
    {"6759", 74},   // NAD 83 (NSRS2007)
    {"1116", 74},   // NAD 83 (2011)
    {"6140", 74},   // NAD 83 (CSRS)
    {"6267", 62},   // NAD 27
    {"6258", 115},  // ETRS 89
    {"6283", 116},  // GDA 94
    {"6230", 28},   // ED 50
    {"6277", 79},   // OSGB 36
};

// EPSG method codes and MapInfo's projection numbers.
constexpr int kTransverseMercator = 9807;
constexpr int kLambertConic2Sp = 9802;
constexpr int kAlbersEqualArea = 9822;
constexpr int kMercator1Sp = 9804;
constexpr int kPseudoMercator = 1024;

// EPSG parameter codes.
constexpr int kLatitudeOfOrigin = 8801;
constexpr int kLongitudeOfOrigin = 8802;
constexpr int kScaleFactor = 8805;
constexpr int kFalseEasting = 8806;
constexpr int kFalseNorthing = 8807;
constexpr int kLatitudeOfFalseOrigin = 8821;
constexpr int kLongitudeOfFalseOrigin = 8822;
constexpr int kFirstParallel = 8823;
constexpr int kSecondParallel = 8824;
constexpr int kEastingAtFalseOrigin = 8826;
constexpr int kNorthingAtFalseOrigin = 8827;

// Plain decimals with the fewest digits that read back exactly.
std::string Number(double value) {
  // Values within 1e-12 of zero, -0 among them, print as "0" rather than as a long run of zeros or
  // as "-0".
  if (std::fabs(value) < 1e-12)
    value = 0;
  char text[400];
  // Fixed notation with no precision writes the shortest digits that read back exactly; 400 chars
  // hold any double written this way, since the largest has 309 integer digits.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, written.ptr);
}

std::optional<std::string> MapInfoUnit(const std::string& proj_unit) {
  static const std::map<std::string, std::string> kUnits = {
      {"degree", "degree"}, {"metre", "m"},      {"US survey foot", "survey ft"},
      {"foot", "ft"},       {"kilometre", "km"}, {"Clarke's foot", "ft"},
  };
  // A PROJ unit name outside the table gives nothing; the caller then keeps PROJ's name and
  // records why no clause is made.
  const auto found = kUnits.find(proj_unit);
  return found == kUnits.end() ? std::nullopt : std::optional(found->second);
}

// The parameters of a projection by EPSG code: angles in degrees, lengths in the system's unit.
std::map<int, double> ProjectionParameters(PJ_CONTEXT* context, const PJ* conversion,
                                           double unit_in_metres) {
  std::map<int, double> parameters;
  for (int index = 0; index < proj_coordoperation_get_param_count(context, conversion); ++index) {
    const char* code = nullptr;
    const char* category = nullptr;
    double value = 0, factor = 1;
    if (!proj_coordoperation_get_param(context, conversion, index, nullptr, nullptr, &code, &value,
                                       nullptr, &factor, nullptr, nullptr, nullptr, &category) ||
        code == nullptr)
      continue;
    const std::string kind = category ? category : "";
    // PROJ gives each value with a factor to SI units: radians for angles, metres for lengths.
    // Angles become degrees, and lengths are divided by the system's unit, so a false easting of
    // 500000 US survey feet comes back as 500000.
    if (kind == "angular")
      value = value * factor * 180 / std::numbers::pi;
    else if (kind == "linear")
      value = value * factor / unit_in_metres;
    else
      value = value * factor;
    // Keyed by the numeric EPSG parameter code; a parameter without a code is skipped.
    parameters[std::atoi(code)] = value;
  }
  return parameters;
}

// The MapInfo projection part ("8, 74, \"m\", -87, 0, 0.9996, 500000, 0") of a projected system.
std::optional<std::string> MapInfoProjection(PJ_CONTEXT* context, const PJ* crs, int datum,
                                             const std::string& unit, double unit_in_metres,
                                             std::string* reason) {
  const Object conversion(proj_crs_get_coordoperation(context, crs));
  const char* method_code = nullptr;
  const char* method_name = nullptr;
  if (!conversion ||
      !proj_coordoperation_get_method_info(context, conversion.get(), &method_name, nullptr,
                                           &method_code) ||
      method_code == nullptr) {
    *reason = "its projection method is unknown";
    return std::nullopt;
  }
  // p is read with operator[], so a parameter the method lacks is inserted as 0 and printed as 0.
  auto p = ProjectionParameters(context, conversion.get(), unit_in_metres);
  // For datum 74 in metres this is ", 74, \"m\", ".
  const std::string head = ", " + std::to_string(datum) + ", \"" + unit + "\", ";
  switch (std::atoi(method_code)) {
    case kTransverseMercator:
      return "8" + head + Number(p[kLongitudeOfOrigin]) + ", " + Number(p[kLatitudeOfOrigin]) +
             ", " + Number(p[kScaleFactor]) + ", " + Number(p[kFalseEasting]) + ", " +
             Number(p[kFalseNorthing]);
    case kLambertConic2Sp:
    case kAlbersEqualArea:
      // Lambert conic (2SP) and Albers take the same six values in the same order; only the
      // leading number, 3 or 9, differs.
      return std::string(std::atoi(method_code) == kLambertConic2Sp ? "3" : "9") + head +
             Number(p[kLongitudeOfFalseOrigin]) + ", " + Number(p[kLatitudeOfFalseOrigin]) + ", " +
             Number(p[kFirstParallel]) + ", " + Number(p[kSecondParallel]) + ", " +
             Number(p[kEastingAtFalseOrigin]) + ", " + Number(p[kNorthingAtFalseOrigin]);
    case kPseudoMercator:
      // MapInfo draws Web Mercator on its own spherical datum.
      return "10, 157, \"" + unit + "\", " + Number(p[kLongitudeOfOrigin]);
    case kMercator1Sp:
      // Only a Mercator with scale 1 and no false offsets fits the short form "10, datum, unit,
      // longitude"; any other falls through to the reason below.
      if (p[kScaleFactor] == 1 && p[kFalseEasting] == 0 && p[kFalseNorthing] == 0)
        return "10" + head + Number(p[kLongitudeOfOrigin]);
      break;
  }
  *reason = "MapInfo has no projection " + std::string(method_name ? method_name : "");
  return std::nullopt;
}

}  // namespace

std::variant<CoordinateSystem, std::string> LookUpEpsg(int epsg) {
  // A fresh context for each call, destroyed on return.
  const Context context(proj_context_create());
  // Silenced, so an unknown code gives the message below without PROJ logging its own error too.
  proj_log_level(context.get(), PJ_LOG_NONE);
  const std::string code = std::to_string(epsg);
  const Object crs(
      proj_create_from_database(context.get(), "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  if (!crs)
    return "EPSG:" + code + " is no coordinate system PROJ knows";
  const PJ_TYPE type = proj_get_type(crs.get());
  CoordinateSystem system;
  system.epsg = epsg;
  system.name = proj_get_name(crs.get());
  // Only two-dimensional geographic or projected CRSs pass; a 3D geographic or compound one is
  // refused.
  system.geographic = type == PJ_TYPE_GEOGRAPHIC_2D_CRS;
  if (!system.geographic && type != PJ_TYPE_PROJECTED_CRS)
    return "EPSG:" + code + " (" + system.name +
           ") is not a two-dimensional geographic or projected coordinate system";
  const char* const wkt_options[] = {"MULTILINE=NO", nullptr};
  // GDAL's WKT 1 comes first, and WKT 2 (2019) is used only when PROJ cannot write the system as
  // WKT 1. The text belongs to crs, so it is copied into system.wkt before crs goes out of scope.
  const char* wkt = proj_as_wkt(context.get(), crs.get(), PJ_WKT1_GDAL, wkt_options);
  if (wkt == nullptr)
    wkt = proj_as_wkt(context.get(), crs.get(), PJ_WKT2_2019, wkt_options);
  if (wkt == nullptr)
    return "EPSG:" + code + " has no WKT";
  system.wkt = wkt;

  const Object axes(proj_crs_get_coordinate_system(context.get(), crs.get()));
  const char* direction = nullptr;
  const char* unit_name = nullptr;
  double unit_factor = 1;
  // Axis 0 alone gives both the order and the unit.
  if (!axes || !proj_cs_get_axis_info(context.get(), axes.get(), 0, nullptr, nullptr, &direction,
                                      &unit_factor, &unit_name, nullptr, nullptr))
    return "EPSG:" + code + " has no axes";
  system.north_first = std::string(direction ? direction : "") == "north";
  const auto unit = MapInfoUnit(unit_name ? unit_name : "");
  system.units = unit.value_or(unit_name ? unit_name : "");

  // The forced datum gives a datum even where the CRS names a datum ensemble, so its EPSG id can
  // still be looked up.
  const Object datum(proj_crs_get_datum_forced(context.get(), crs.get()));
  const char* datum_code = datum ? proj_get_id_code(datum.get(), 0) : nullptr;
  const auto mapinfo_datum = datum_code ? kMapInfoDatums.find(datum_code) : kMapInfoDatums.end();
  // The checks run in order (unit, datum, then projection), and the first that fails sets the
  // reason while coordsys stays empty. For example, a geographic system in degrees on datum 6326
  // gives "CoordSys Earth Projection 1, 104".
  if (!unit) {
    system.no_coordsys_reason = "MapInfo has no unit " + std::string(unit_name ? unit_name : "");
  } else if (mapinfo_datum == kMapInfoDatums.end()) {
    system.no_coordsys_reason =
        "MapInfo has no datum " + std::string(datum ? proj_get_name(datum.get()) : "(none)");
  } else if (system.geographic) {
    system.coordsys = "CoordSys Earth Projection 1, " + std::to_string(mapinfo_datum->second);
  } else if (const auto projection =
                 MapInfoProjection(context.get(), crs.get(), mapinfo_datum->second, *unit,
                                   unit_factor, &system.no_coordsys_reason)) {
    system.coordsys = "CoordSys Earth Projection " + *projection;
  }
  return system;
}

}  // namespace host
