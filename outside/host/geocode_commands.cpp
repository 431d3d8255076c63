// Routewell's geocoding as a GIS script uses it: a small table of Columbus addresses
// geocoded one record at a time, a place found by name, and a point named by its street, on the
// road and away from it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "outside/host/csv_table.h"
#include "outside/host/dialog_answers.h"
#include "outside/host/engine_start.h"
#include "outside/host/table_geocoding.h"
#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "routewell.h"

namespace host {
namespace {

// Each part is a C string, empty where the part is absent. It must not be null, because the
// printing loop dereferences each part.
struct AddressRecord {
  const char* street;
  const char* city;
  const char* state;
  const char* postal_code;
};

// Addresses in Columbus, Ohio: one clean match (BalletMet's, a house number of OpenStreetMap),
// a street in several towns, one the world lacks (its postal code is there).
constexpr AddressRecord kTable[] = {
    {"322 Mount Vernon Avenue", "Columbus", "Ohio", "43215"},
    {"Main Street", "", "Ohio", ""},
    {"1 Nowhere Rd", "", "", "43215"},
};

// Positive codes are the ones whose position gets printed. -1 stops a run. 0 and every unlisted
// code read as not geocoded.
std::string Outcome(int32_t code) {
  switch (code) {
    case 1:
      return "one good match";
    case 2:
      return "chosen in the match dialog";
    case 3:
      return "the first of several";
    case 4:
      return "the postal code alone";
    case -1:
      return "the run was cancelled";
    default:
      return "not geocoded";
  }
}

// Longitude is printed before latitude, to six decimals. Arguments (39.9696, -82.9926) print as
// "-82.992600, 39.969600". Note that callers pass latitude first.
std::string Position(double latitude, double longitude) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(6) << longitude << ", " << latitude;
  return text.str();
}

// Geocodes the built-in records in order, numbering them from 1 for the status text handed to each
// call. The interactive flag changes only one argument of that call.
void GeocodeTable(const platform::Library& routewell, bool interactive) {
  const auto geocode = RequireExport<decltype(MP_GeocodeAddress)>(routewell, "MP_GeocodeAddress");
  int record = 0;
  for (const AddressRecord& address : kTable) {
    ++record;
    const std::string status =
        "Record " + std::to_string(record) + " of " + std::to_string(std::size(kTable));
    double longitude = 0;
    double latitude = 0;
    // The third slot is passed empty. RunGeocodeTable fills that slot with its other_city column,
    // which these records lack.
    const int32_t code =
        geocode(address.street, address.city, "", address.state, address.postal_code, 0, &longitude,
                &latitude, 0, 1, interactive ? 1 : 0, status.c_str());
    std::string line;
    // Joins the non-empty parts with commas, so {"Main Street", "", "Ohio", ""} prints as "Main
    // Street, Ohio".
    for (const char* part : {address.street, address.city, address.state, address.postal_code}) {
      if (*part != '\0')
        line += (line.empty() ? "" : ", ") + std::string(part);
    }
    std::cout << "geocode \"" << line << "\": " << code << " (" << Outcome(code) << ")";
    if (code > 0)
      std::cout << " at " << Position(latitude, longitude);
    std::cout << "\n";
    // A cancel skips the records left.
    if (code == -1)
      break;
  }
}

// Names the point twice: first with the on-road reverse lookup, then with the off-road pair. The
// off-road get is called only when its init returns 1. The coordinates go by pointer, so each
// position printed is the value left after the call.
void NamePoint(const platform::Library& routewell, double latitude, double longitude) {
  char name[256] = "";
  const int32_t on_road = RequireExport<decltype(MP_ReverseGeocode)>(
      routewell, "MP_ReverseGeocode")(&longitude, &latitude, name);
  std::cout << "reverse geocode " << Position(latitude, longitude) << ": "
            << (on_road == 1 ? "\"" + std::string(name) + "\"" : "nothing with a street address")
            << "\n";
  const int32_t placed = RequireExport<decltype(MP_InitOffRoadReverseGeocode)>(
      routewell, "MP_InitOffRoadReverseGeocode")(&longitude, &latitude);
  // Cleared so the off-road get starts from an empty buffer rather than the on-road name.
  name[0] = '\0';
  const int32_t named = placed == 1 ? RequireExport<decltype(MP_GetOffRoadReverseGeocode)>(
                                          routewell, "MP_GetOffRoadReverseGeocode")(name)
                                    : 0;
  std::cout << "nearest road " << Position(latitude, longitude) << ": "
            << (named == 1 ? "\"" + std::string(name) + "\"" : "none") << "\n";
}

// How the match dialog is answered for a table: by a rule of ours, or (ask) by the user at the
// terminal or the script the user named.
void AnswerMatchDialogBy(const std::string& rule) {
  if (rule == "ask")
    return;
  // RunGeocodeTable has already limited the rule to best, none or ask. Here best answers with
  // Accept and none with Ignore.
  AnswerDialogsWith("match", std::string("always template 2004: click \"") +
                                 (rule == "best" ? "Accept" : "Ignore") + "\"\n");
}

// A negative column means the header lacked that column, which yields an empty field. Any other
// value indexes the row directly.
std::string Field(const std::vector<std::string>& row, int column) {
  return column < 0 ? std::string() : row[static_cast<size_t>(column)];
}

// Validates the options and the output path, then reads, parses and checks the CSV. Only after
// that does it start the engine. Every row is geocoded in order, and the engine is stopped before
// the output is written. Rows after a cancel stay in the output, marked as not attempted.
int RunGeocodeTable(const Options& options, HostSession& session, Report& report) {
  const std::string input = options.Text("table", "");
  // --out matters only in table mode, so it is checked here.
  if (!options.Has("out"))
    throw UsageError("--table needs --out FILE.csv or FILE.gpkg");
  const std::string out = options.Text("out", "");
  const std::string extension = std::filesystem::path(out).extension().string();
  // The extension alone picks the format. Only the all-lower and all-upper spellings pass, so
  // ".Csv" is refused.
  const bool geopackage = extension == ".gpkg" || extension == ".GPKG";
  if (!geopackage && extension != ".csv" && extension != ".CSV")
    throw UsageError("--out: " + out + " names neither a .csv nor a .gpkg file");
  const std::string rule = options.Text("match", "best");
  if (rule != "best" && rule != "none" && rule != "ask")
    throw UsageError("--match takes best, none or ask");
  std::error_code error;
  // This runs before any geocoding, so a long run is not spent on a file it may not replace. An
  // error from exists counts as absent.
  if (std::filesystem::exists(out, error) && !options.Has("overwrite")) {
    std::cerr << "gishost: refused to replace " << out
              << ": it exists; nothing was written (--overwrite replaces it)\n";
    return kExitFailed;
  }
  std::ifstream in(input, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that cannot be opened leaves the input stream failed, which is caught here.
  if (!in) {
    std::cerr << "gishost: cannot read " << input << "\n";
    return kExitFailed;
  }
  std::string parse_error;
  const auto table = ParseCsv(text.str(), &parse_error);
  if (!table) {
    std::cerr << "gishost: " << input << ": " << parse_error << "\n";
    return kExitFailed;
  }
  const auto columns = FindAddressColumns(table->header);
  if (!columns) {
    std::cerr << "gishost: " << input
              << " has no street (street, address) and no postal code (postal_code, postcode, "
                 "zip) column\n";
    return kExitFailed;
  }
  // The four result columns are appended to the output. An input that already has one of them is
  // refused rather than given a duplicate column.
  for (const char* added : {"longitude", "latitude", "match_code", "match_quality"}) {
    if (std::find(table->header.begin(), table->header.end(), added) != table->header.end()) {
      std::cerr << "gishost: " << input << " already has a column " << added << "\n";
      return kExitFailed;
    }
  }

  // Set before the engine starts, so the answer is in place for the first row that opens the match
  // dialog.
  AnswerMatchDialogBy(rule);
  // On failure StartNorthAmericaEngine has already reported the cause and stopped the engine.
  if (!StartNorthAmericaEngine(session, "Street map", 640, 480))
    return kExitFailed;
  const auto& routewell = session.libraries().routewell;
  const auto geocode = RequireExport<decltype(MP_GeocodeAddress)>(routewell, "MP_GeocodeAddress");
  report.Info("Geocoding " + std::to_string(table->rows.size()) + " rows of " + input +
              " (match dialog: " + rule + ")");
  const auto started = std::chrono::steady_clock::now();
  cli::Progress progress = report.NewProgress();
  progress.Update(0);
  // One result per row, by index, so the output rows line up with the input rows even when rows
  // are skipped.
  std::vector<RowResult> results(table->rows.size());
  bool cancelled = false;
  for (size_t index = 0; index < table->rows.size(); ++index) {
    RowResult& result = results[index];
    // After a cancel the loop keeps walking, so that each remaining row is marked not attempted
    // instead of dropped.
    if (cancelled) {
      result.attempted = false;
      continue;
    }
    const std::vector<std::string>& row = table->rows[index];
    const std::string status =
        "Record " + std::to_string(index + 1) + " of " + std::to_string(table->rows.size());
    // The country text goes through a one-entry Options so that Options::Integer parses it. A
    // missing column or an empty field passes 0 instead.
    const Options country({{"country", Field(row, columns->country)}});
    // The interactive flag is 1 here for every row. How the dialog is answered comes from the rule
    // set above.
    result.code =
        geocode(Field(row, columns->street).c_str(), Field(row, columns->city).c_str(),
                Field(row, columns->other_city).c_str(), Field(row, columns->state).c_str(),
                Field(row, columns->postal_code).c_str(),
                columns->country < 0 || Field(row, columns->country).empty()
                    ? 0
                    : country.Integer("country", 0, -2147483647, 2147483647),
                &result.longitude, &result.latitude, 0, 1, 1, status.c_str());
    cancelled = result.code == -1;
    // Progress is a fraction of the rows: after row 3 of 12 it reports 0.25.
    progress.Update(static_cast<double>(index + 1) / static_cast<double>(table->rows.size()));
  }
  progress.Done();
  // The engine stops before anything is written, cancelled run or not.
  RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize")();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::string write_error;
  // The CSV branch leaves write_error empty, hence the generic message below.
  const bool written = geopackage
                           ? WriteGeocodedGeoPackage(*table, results, out, &write_error)
                           : platform::WriteFileAtomically(out, GeocodedCsv(*table, results));
  if (!written) {
    std::cerr << "gishost: " << (write_error.empty() ? "cannot write " + out : write_error) << "\n";
    return kExitFailed;
  }
  // std::map keeps the tallies ordered by quality name for the printed list and the JSON.
  std::map<std::string, int> counts;
  for (const RowResult& result : results)
    ++counts[MatchQuality(result)];
  char summary[160];
  // The rate is rows over elapsed time: 120 rows in 4.00 s prints 30.0 rows a second.
  std::snprintf(summary, sizeof summary, "Geocoded %zu rows in %.2f s (%.1f rows a second) into ",
                results.size(), seconds, static_cast<double>(results.size()) / seconds);
  std::cout << summary << out << "\n";
  auto& json = report.json();
  json["table"] = input;
  json["out"] = out;
  json["rows"] = results.size();
  json["seconds"] = seconds;
  for (const auto& [quality, count] : counts) {
    std::cout << "  " << std::setw(6) << count << "  " << quality << "\n";
    json["qualities"][quality] = count;
  }
  // A cancelled run still writes its file and its counts, but it exits with failure.
  if (cancelled)
    std::cerr << "gishost: the run was cancelled in the match dialog; the rows after it are kept "
                 "and marked\n";
  return cancelled ? kExitFailed : kExitOk;
}

// With --table the whole command is the table run. Otherwise it runs the built-in records, a place
// search and the naming of one point, all between a single engine start and stop.
int RunGeocode(const Options& options, HostSession& session, Report& report) {
  if (options.Has("table"))
    return RunGeocodeTable(options, session, report);
  const auto& routewell = session.libraries().routewell;
  // --point is two numbers, longitude then latitude. NamePoint below receives them swapped, as
  // latitude, longitude.
  const std::vector<double> point = options.Numbers("point", 2, {-82.9926, 39.9696});
  const std::string place = options.Text("find", "Hyatt Regency Columbus");
  if (!StartNorthAmericaEngine(session, "Street map", 640, 480))
    return kExitFailed;
  // Resolved up front. It is called once, after every lookup is done.
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");

  GeocodeTable(routewell, options.Has("interactive"));

  double longitude = 0;
  double latitude = 0;
  char name[256] = "";
  if (RequireExport<decltype(MP_FindLocation)>(routewell, "MP_FindLocation")(
          0, &longitude, &latitude, name, place.c_str()) == 1) {
    std::cout << "find \"" << place << "\": \"" << name << "\" at " << Position(latitude, longitude)
              << "\n";
  } else {
    std::cout << "find \"" << place << "\": not found\n";
  }

  NamePoint(routewell, point[1], point[0]);
  stop();
  return kExitOk;
}

}  // namespace

// The help repeats the rules RunGeocodeTable enforces: --match defaults to best, and --out takes
// .csv or .gpkg.
std::vector<Command> GeocodeCommands() {
  return {
      {"geocode",
       "geocode a table of addresses (--table, --out) into CSV or a GeoPackage; without "
       "--table: a small table of Columbus addresses, a place found and a point "
       "named by its street (install the engine first: engine-install, same "
       "PLATFORM_PREFIX)",
       {{"--table", "FILE.csv",
         "the addresses: a header line naming street (or address), city, state, "
         "postal_code (or zip) and country columns"},
        {"-o,--out", "FILE",
         "the geocoded table: .csv, or .gpkg for a GeoPackage point layer in WGS 84; every "
         "row kept, with longitude, latitude, match_code and match_quality"},
        {"--match", "best|none|ask",
         "how the match dialog answers an address it cannot match alone: the best "
         "candidate (default), leave it unmatched, or ask on the terminal"},
        {"--overwrite", "", "replace an existing --out file"},
        {"--interactive", "", "without --table: offer ambiguous addresses in the match dialog"},
        {"--find", "TEXT", "without --table: the place to find (default: Hyatt Regency Columbus)"},
        {"--point", "LON,LAT",
         "without --table: the point to name (default: -82.9926,39.9696, 30 m off Mount "
         "Vernon Avenue)"}},
       RunGeocode}};
}

}  // namespace host
