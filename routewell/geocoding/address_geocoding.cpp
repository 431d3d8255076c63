/*
 * Geocodes one address through the active engine map. GeocodeAddress counts the call for
 * recycling, checks for a map and its data, then runs Geocode under a catch. Geocode runs the full
 * search once and tries four ways in turn: a single good match, the first result when the request
 * accepts it, the postal-code search, and the match dialog through AskUser. Each way ends in one
 * of the header's result codes. The position goes to a local first and reaches the caller only
 * with a positive code.
 */
#include "routewell/geocoding/address_geocoding.h"

#include <exception>
#include <optional>
#include <vector>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "platform/ui/message_box.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_data.h"
#include "routewell/geocoding/engine_results.h"
#include "routewell/geocoding/geocode_match_dialog.h"
#include "routewell/geocoding/geocode_recycling.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

// The engine's match qualities that the dialog explains; any other is never taken unasked.
constexpr int32_t kQualityGood = 1;
// Together with kQualityGood, the only quality for which accept_first takes the first result.
constexpr int32_t kQualityAmbiguous = 2;
constexpr int32_t kQualityNoGoodMatch = 3;
constexpr int32_t kQualityNoMatch = 4;

// The list shows the results up to this number (the dialog would hold 256 lines).
constexpr int32_t kLastListedResult = 200;

// Any quality outside 1 to 4 gives an empty text, so the dialog's result label stays blank.
std::string QualityText(int32_t quality) {
  switch (quality) {
    case kQualityGood:
      return "First result is a good match.";
    case kQualityAmbiguous:
      return "Ambiguous match found.";
    case kQualityNoGoodMatch:
      return "No good match found.";
    case kQualityNoMatch:
      return "No match found.";
    default:
      return {};
  }
}

struct SearchResults {
  DispatchDriver collection;
  int32_t count = 0;
  // Starts as "no match", so a refused or null search can never pass Geocode's quality tests.
  int32_t quality = kQualityNoMatch;
};

// Arguments go in the engine's order: street, city, other city, state, postal code, country.
DispatchDriver SearchAddress(const DispatchDriver& map, const AddressFields& address,
                             const std::string& other_city, int32_t country) {
  return DispatchDriver(map.CallObject(
      members::kAddressSearch,
      {Variant::Text(address.street), Variant::Text(address.city), Variant::Text(other_city),
       Variant::Text(address.state), Variant::Text(address.postal_code), Variant::I4(country)}));
}

// The search of the whole address. The engine refusing the search itself counts as finding
// nothing; errors reading what it found reach the caller.
SearchResults FullSearch(const DispatchDriver& map, const GeocodeRequest& request) {
  SearchResults results;
  try {
    // Only the search call itself is guarded; reading count and quality below may still throw to
    // GeocodeAddress.
    results.collection = SearchAddress(map, request.address, request.other_city, request.country);
  } catch (const std::exception&) {
    return results;
  }
  if (results.collection) {
    results.count = results.collection.GetI4(members::kCount);
    results.quality = results.collection.GetI4(members::kQuality);
  }
  return results;
}

// The postal code and the country alone: their one result, or nothing.
std::optional<LatLon> PostalCodePosition(const DispatchDriver& map, const GeocodeRequest& request) {
  const DispatchDriver results =
      SearchAddress(map, {"", "", "", request.address.postal_code}, "", request.country);
  // Several postal-code results count as none; only exactly one is taken.
  if (!results || results.GetI4(members::kCount) != 1)
    return std::nullopt;
  return FoundPosition(CollectionItem(results, 1));
}

// Offers the full search's candidates in the match dialog and returns the code of the answer.
int32_t AskUser(const GeocodeRequest& request, const SearchResults& full, LatLon* position) {
  CGeocodeMatchDlg dialog;
  dialog.SetAddressText(AddressLine(request.address));
  dialog.SetStatusText(request.status);
  dialog.SetResultText(QualityText(full.quality));
  std::vector<int32_t> result_of_line;
  // Engine items count from 1; result_of_line maps each 0-based list line back to its item number,
  // because items with an empty address line are skipped.
  for (int32_t number = 1; number <= full.count; ++number) {
    const std::string line =
        AddressLine(StreetAddressOf(FoundLocation(CollectionItem(full.collection, number))));
    if (line.empty())
      continue;
    dialog.AddCandidate(line);
    result_of_line.push_back(number);
    // Stops after item 200 even when fewer lines were added, staying below the dialog's 256 lines.
    if (number >= kLastListedResult)
      break;
  }
  // With no usable line the dialog is never shown.
  if (result_of_line.empty())
    return kNotGeocoded;
  if (dialog.DoModal() == platform::kIdCancel)
    return kGeocodingCancelled;
  const int32_t line = dialog.chosen_line();
  // Ignore leaves chosen_line at -1, which ends here as kNotGeocoded instead of cancelling the
  // run.
  if (line < 0 || static_cast<size_t>(line) >= result_of_line.size())
    return kNotGeocoded;
  *position = FoundPosition(CollectionItem(full.collection, result_of_line[line]));
  return kGeocodedByChoice;
}

int32_t Geocode(const DispatchDriver& map, const GeocodeRequest& request, LatLon* position) {
  const SearchResults full = FullSearch(map, request);
  // With the fall-back on, an empty search goes on: quality stays kQualityNoMatch, so it skips
  // both match tests and reaches the postal-code search.
  if (full.count == 0 && !request.postal_code_fallback)
    return kNotGeocoded;
  if (full.count == 1 && full.quality == kQualityGood) {
    *position = FoundPosition(CollectionItem(full.collection, 1));
    return kGeocodedExactly;
  }
  // Several good or ambiguous results land here, but only when the caller accepts the first.
  if ((full.quality == kQualityGood || full.quality == kQualityAmbiguous) && request.accept_first) {
    *position = FoundPosition(CollectionItem(full.collection, 1));
    return kGeocodedFirstOfSeveral;
  }
  if (request.postal_code_fallback) {
    if (const std::optional<LatLon> found = PostalCodePosition(map, request)) {
      *position = *found;
      return kGeocodedByPostalCode;
    }
  }
  // Without interaction, anything still unresolved is reported as not geocoded.
  if (!request.interactive)
    return kNotGeocoded;
  return AskUser(request, full, position);
}

}  // namespace

int32_t GeocodeAddress(const GeocodeRequest& request, LatLon* position) {
  // Counted before any check, so calls that find no map still advance the recycling count.
  CountGeocodeCall();
  const EngineState& state = TheEngineState();
  if (!state.active_map)
    return kNotGeocoded;
  if (!EnsureMapDataAvailable(state.current_region, state.mapinfo_window))
    return kNotGeocoded;
  try {
    LatLon found{};
    const int32_t code = Geocode(state.active_map, request, &found);
    // Only codes 1 to 4 carry a position; 0 and -1 leave *position untouched.
    if (code > 0)
      *position = found;
    return code;
  } catch (const std::exception&) {
    return kNotGeocoded;
  }
}

}  // namespace routewell
