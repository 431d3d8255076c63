#include "routewell/engine/engine_installation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/files.h"
#include "platform/registry/registry.h"
#include "platform/ui/ascii_case.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

namespace reg = platform::registry;
using platform::ui::EqualsIgnoringAsciiCase;

// The engine keeps its installation texts in values of at most this many bytes.
constexpr uint32_t kValueBufferSize = 512;

// A string value of an open key, up to its first zero; nothing when it is missing or longer
// than the buffer.
std::optional<std::string> ReadText(reg::Hkey key, std::string_view name) {
  uint8_t buffer[kValueBufferSize];
  uint32_t size = sizeof buffer;
  if (reg::QueryValue(key, name, nullptr, buffer, &size) != reg::kSuccess)
    return std::nullopt;
  const uint8_t* end = std::find(buffer, buffer + size, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(end - buffer));
}

// The engine library whose presence in InstallTo marks a region as installed. Version 11 keeps
// the files of version 10.
std::string RegionLibraryFile(int16_t version, int32_t region) {
  int number = 9;
  switch (version) {
    case 17:
    case 16:
    case 13:
      number = version;
      break;
    case 11:
      number = 10;
      break;
    default:
      break;
  }
  return "MSM" + std::to_string(number) + DataSetName(region) + ".dll";
}

// Reads one region's installation key; whether its engine library is installed.
bool ReadRegion(int16_t version, int32_t region) {
  const std::string path =
      "SOFTWARE\\Microsoft\\MapPoint\\" + std::to_string(version) + ".0\\" + DataSetName(region);
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kLocalMachine, path, reg::kKeyRead, key.out()) != reg::kSuccess)
    return false;
  const auto install_to = ReadText(key.get(), "InstallTo");
  if (!install_to)
    return false;
  const bool installed =
      platform::FileExists(*install_to + "\\" + RegionLibraryFile(version, region));
  // A missing "DataPath" counts as the default, the folder "data" of the installation.
  const std::string data_path = ReadText(key.get(), "DataPath").value_or("xxx");
  const bool default_folder = EqualsIgnoringAsciiCase(data_path, "xxx") ||
                              EqualsIgnoringAsciiCase(data_path, "PFiles\\MSMap\\Data");
  const std::string data_folder = default_folder ? *install_to + "\\data" : data_path;
  RegionDataFiles& files = TheEngineState().DataFiles(region);
  files.configured_file = data_folder + "\\" + DataFileName(region);
  files.install_file = *install_to + "\\data\\" + DataFileName(region);
  return installed;
}

}  // namespace

int16_t DetectEngineVersion() {
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kClassesRoot, std::string("CLSID\\") + kEngineClassId + "\\ProgID",
                   reg::kKeyQueryValue, key.out()) != reg::kSuccess) {
    return 9;
  }
  const std::string prog_id = ReadText(key.get(), "").value_or("");
  for (const int16_t version : {int16_t{17}, int16_t{16}, int16_t{13}, int16_t{11}}) {
    if (EqualsIgnoringAsciiCase(prog_id, "MapPoint.Control." + std::to_string(version)))
      return version;
  }
  return 9;
}

const char* DataSetName(int32_t region) {
  return region == kNorthAmerica ? "USA" : "EUR";
}

const char* DataFileName(int32_t region) {
  return region == kNorthAmerica ? "USA_CD.mad" : "EUR_CD.mad";
}

InstalledRegions ReadEngineInstallation() {
  EngineState& state = TheEngineState();
  state.engine_version = DetectEngineVersion();
  InstalledRegions regions;
  regions.north_america = ReadRegion(state.engine_version, kNorthAmerica);
  regions.europe = ReadRegion(state.engine_version, kEurope);
  return regions;
}

}  // namespace routewell
