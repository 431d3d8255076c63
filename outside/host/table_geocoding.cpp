/*
 * Reads a table's header to find which columns hold the parts of an address, and turns each row's
 * geocoder outcome into output, either CSV text or a GeoPackage point layer. Both writers append
 * the same four columns in the same order. A position is given only for codes 1 to 4, a code only
 * for rows that were attempted, and MatchQuality supplies the words. Both writers index results by
 * row, so results must have at least one entry for each row of table.rows.
 */
#include "outside/host/table_geocoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "outside/host/coordinate_system.h"
#include "outside/host/geopackage_writer.h"

namespace host {
namespace {

constexpr int kWgs84 = 4326;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Returns the first header column, from the left, whose lower-cased name equals any of the names,
// so "ZIP" matches "zip". The names must be given in lower case, a duplicate header resolves to
// its leftmost column, and the result is -1 when none matches.
int ColumnNamed(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
  for (size_t index = 0; index < header.size(); ++index) {
    const std::string name = Lower(header[index]);
    for (const char* wanted : names) {
      if (name == wanted)
        return static_cast<int>(index);
    }
  }
  return -1;
}

// Only codes 1 to 4 carry a position.
bool Located(const RowResult& result) {
  return result.code >= 1 && result.code <= 4;
}

std::string Coordinate(double value) {
  char text[32];
  // Fixed notation with seven decimals, so -83.006816 becomes "-83.0068160".
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 7);
  return std::string(text, written.ptr);
}

const char* const kAddedColumns[] = {"longitude", "latitude", "match_code", "match_quality"};

}  // namespace

std::optional<AddressColumns> FindAddressColumns(const std::vector<std::string>& header) {
  AddressColumns columns;
  columns.street = ColumnNamed(header, {"street", "address", "street_address"});
  columns.city = ColumnNamed(header, {"city", "town"});
  columns.other_city = ColumnNamed(header, {"other_city"});
  columns.state = ColumnNamed(header, {"state", "province"});
  columns.postal_code = ColumnNamed(header, {"postal_code", "postcode", "zip", "zip_code"});
  columns.country = ColumnNamed(header, {"country"});
  // A table needs a street column or a postal code column; a city column alone is refused.
  if (columns.street < 0 && columns.postal_code < 0)
    return std::nullopt;
  return columns;
}

std::string MatchQuality(const RowResult& result) {
  // Attempted is checked before the code, so any row after a cancelled run reads as cancelled
  // whatever its code holds.
  if (!result.attempted)
    return "not geocoded: the run was cancelled";
  switch (result.code) {
    case 1:
      return "good match";
    case 2:
      return "candidate chosen in the match dialog";
    case 3:
      return "first candidate";
    case 4:
      return "postal code only";
    // -1 marks the row at which the run was cancelled.
    case -1:
      return "not geocoded: the run was cancelled here";
    // Zero and every unlisted code read as unmatched.
    default:
      return "unmatched";
  }
}

std::string GeocodedCsv(const CsvTable& table, const std::vector<RowResult>& results) {
  std::vector<std::string> header = table.header;
  // The four columns are appended after every input column, in kAddedColumns order.
  header.insert(header.end(), std::begin(kAddedColumns), std::end(kAddedColumns));
  std::string text = CsvLine(header);
  for (size_t index = 0; index < table.rows.size(); ++index) {
    const RowResult& result = results[index];
    std::vector<std::string> fields = table.rows[index];
    // Rows without a position keep empty longitude and latitude fields but still carry their code
    // when attempted.
    fields.push_back(Located(result) ? Coordinate(result.longitude) : "");
    fields.push_back(Located(result) ? Coordinate(result.latitude) : "");
    fields.push_back(result.attempted ? std::to_string(result.code) : "");
    fields.push_back(MatchQuality(result));
    text += CsvLine(fields);
  }
  return text;
}

bool WriteGeocodedGeoPackage(const CsvTable& table, const std::vector<RowResult>& results,
                             const std::string& path, std::string* error) {
  const auto wgs84 = LookUpEpsg(kWgs84);
  // The lookup gives either the coordinate system, as alternative 0, or error text, as alternative
  // 1.
  if (wgs84.index() != 0) {
    *error = std::get<1>(wgs84);
    return false;
  }
  PointLayer layer;
  // The layer takes the file's stem, so "stores.gpkg" gives a layer named "stores".
  layer.name = std::filesystem::path(path).stem().string();
  layer.srs_id = kWgs84;
  layer.srs_name = std::get<0>(wgs84).name;
  layer.srs_wkt = std::get<0>(wgs84).wkt;
  // Every input column is typed as text, whatever its contents.
  for (const std::string& name : table.header)
    layer.columns.push_back({name, FeatureColumn::Type::kText});
  layer.columns.push_back({"longitude", FeatureColumn::Type::kReal});
  layer.columns.push_back({"latitude", FeatureColumn::Type::kReal});
  layer.columns.push_back({"match_code", FeatureColumn::Type::kInteger});
  layer.columns.push_back({"match_quality", FeatureColumn::Type::kText});
  for (size_t index = 0; index < table.rows.size(); ++index) {
    const RowResult& result = results[index];
    PointFeature feature;
    for (const std::string& field : table.rows[index])
      feature.values.emplace_back(field);
    // Only located rows get a point geometry; other rows get a default-constructed value for each
    // of the two coordinate columns.
    if (Located(result)) {
      feature.values.emplace_back(result.longitude);
      feature.values.emplace_back(result.latitude);
      feature.point = std::pair(result.longitude, result.latitude);
    } else {
      feature.values.emplace_back();
      feature.values.emplace_back();
    }
    if (result.attempted)
      feature.values.emplace_back(int64_t{result.code});
    else
      feature.values.emplace_back();
    feature.values.emplace_back(MatchQuality(result));
    layer.features.push_back(std::move(feature));
  }
  return WriteGeoPackage(layer, path, error);
}

}  // namespace host
