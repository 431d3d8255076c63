/*
 * Saves a map as text and rebuilds a map from that text. The file starts with a fixed magic line,
 * followed by one tab-separated record per line: region, data file, view, settings, one per place
 * category and one per marker. On opening, the world named by the data record must be loaded
 * before a MapState can exist. So the region and data records are taken first, and every other
 * record is kept and applied to the new state afterwards. Records with an unknown tag or the wrong
 * field count are skipped.
 */
#include "outside/engine/map_file.h"

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "outside/engine/world_load.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace engine {

namespace {

constexpr char kMagic[] = "MAPFILE 1";

// Seventeen significant digits let atof read back the same double, so a saved and reopened view
// does not drift.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

bool SaveMapFile(const MapState& map, const std::string& path) {
  std::string text = std::string(kMagic) + "\n";
  text += "region\t" + std::to_string(map.region) + "\n";
  text += "data\t" + map.data_file + "\n";
  text += "view\t" + Number(map.centre.latitude) + "\t" + Number(map.centre.longitude) + "\t" +
          Number(map.altitude_km) + "\n";
  text += "settings\t" + std::to_string(map.font) + "\t" + std::to_string(map.style) + "\n";
  // Categories are written with their index, so that opening can skip indices past the new map's
  // list.
  for (size_t index = 0; index < map.category_visible.size(); ++index) {
    text += "category\t" + std::to_string(index) + "\t" +
            (map.category_visible[index] ? "1" : "0") + "\n";
  }
  for (const auto& marker : map.markers) {
    text += "marker\t" + Number(marker->position.latitude) + "\t" +
            Number(marker->position.longitude) + "\t" + std::to_string(marker->symbol) + "\t" +
            (marker->highlighted ? "1" : "0") + "\t" + marker->name + "\t" + marker->note + "\n";
  }
  const std::optional<std::string> native = platform::ToNativePath(path);
  return native && platform::WriteFileAtomically(*native, text);
}

std::shared_ptr<MapState> OpenMapFile(std::shared_ptr<ControlSettings> control,
                                      const std::string& path, std::string* error) {
  const std::string cannot = "Unable to open the map file " + path + ".";
  const std::optional<std::string> native = platform::ToNativePath(path);
  // An unconvertible path or a failed open leaves an invalid descriptor, and reading is capped at
  // 16 << 20 bytes. Either way it ends in the same cannot-open error as a wrong first line.
  const platform::UniqueFd file(native ? open(native->c_str(), O_RDONLY | O_CLOEXEC) : -1);
  const std::optional<std::string> text =
      file.valid() ? platform::ReadToEnd(file.get(), 16 << 20) : std::nullopt;
  if (!text || text->rfind(kMagic, 0) != 0) {
    *error = cannot;
    return nullptr;
  }
  std::istringstream lines(*text);
  std::string line;
  // Skips the magic line.
  std::getline(lines, line);
  int32_t region = 0;
  std::string data_file;
  std::vector<std::vector<std::string>> records;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t'))
      fields.push_back(field);
    if (fields.empty())
      continue;
    if (fields[0] == "region" && fields.size() == 2) {
      region = std::atoi(fields[1].c_str());
    } else if (fields[0] == "data" && fields.size() == 2) {
      data_file = fields[1];
    } else {
      records.push_back(std::move(fields));
    }
  }
  const WorldFileLoad load = LoadWorldFile(data_file);
  if (!load.index) {
    *error = load.error.empty() ? cannot : load.error;
    return nullptr;
  }
  auto map = NewMapState(std::move(control), load.index, region, data_file);
  for (const auto& fields : records) {
    if (fields[0] == "view" && fields.size() == 4) {
      map->centre = {std::atof(fields[1].c_str()), std::atof(fields[2].c_str())};
      // The altitude is held within the engine's limits whatever the file says.
      map->altitude_km = std::clamp(std::atof(fields[3].c_str()), kMinAltitudeKm, kMaxAltitudeKm);
    } else if (fields[0] == "settings" && fields.size() == 3) {
      map->font = std::atoi(fields[1].c_str());
      map->style = std::atoi(fields[2].c_str());
    } else if (fields[0] == "category" && fields.size() == 3) {
      const size_t index = static_cast<size_t>(std::atol(fields[1].c_str()));
      if (index < map->category_visible.size())
        map->category_visible[index] = fields[2] == "1";
    } else if (fields[0] == "marker" && fields.size() >= 6) {
      auto marker = std::make_shared<MarkerState>();
      marker->position = {std::atof(fields[1].c_str()), std::atof(fields[2].c_str())};
      marker->symbol = std::atoi(fields[3].c_str());
      marker->highlighted = fields[4] == "1";
      marker->name = fields[5];
      // getline drops a final empty field, so a marker saved with an empty note reads back as six
      // fields and keeps the new MarkerState's note.
      if (fields.size() > 6)
        marker->note = fields[6];
      map->markers.push_back(std::move(marker));
    }
  }
  // An opened map starts with no start-up items.
  map->startup_items.clear();
  return map;
}

}  // namespace engine
