// Geocoding a table of addresses: which columns hold the parts of an address, what each row's
// result means, and the geocoded table written as CSV or as a GeoPackage point layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outside/host/csv_table.h"

namespace host {

// The column of each part of an address, or -1 when the table has none. Header names are
// matched without regard to case: street or address; city or town; other_city; state or
// province; postal_code, postcode or zip; country (the engine's number).
struct AddressColumns {
  int street = -1, city = -1, other_city = -1, state = -1, postal_code = -1, country = -1;
};

// The columns, or nothing when the table has neither a street nor a postal code column.
std::optional<AddressColumns> FindAddressColumns(const std::vector<std::string>& header);

// One row's outcome: the geocoder's result code and, for codes 1 to 4, where it lies.
struct RowResult {
  int32_t code = 0;
  double longitude = 0, latitude = 0;
  bool attempted = true;  // false for rows after a cancelled run
};

// The words for a result code, as the output's match_quality column holds them.
std::string MatchQuality(const RowResult& result);

// The input table with longitude, latitude, match_code and match_quality appended; unmatched
// rows keep empty positions.
std::string GeocodedCsv(const CsvTable& table, const std::vector<RowResult>& results);

// The same as a GeoPackage point layer in WGS 84 named after the file; false with *error.
bool WriteGeocodedGeoPackage(const CsvTable& table, const std::vector<RowResult>& results,
                             const std::string& path, std::string* error);

}  // namespace host
