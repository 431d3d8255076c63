// The engine's installation: its class registration in the classes root, the installation keys
// of each region's data set in the local machine root, the installed folders and files, and the
// region data file that a new map of a region reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char kClassId[] = "{8F78D7FC-BAE4-46A4-A79A-052356AB3DD4}";

// The major version a program identifier names: "MapPoint.Control.17" 17, ".16", ".13", ".11";
// anything else 9.
int32_t VersionOfProgId(std::string_view prog_id);

// The data set of a region: 1 "USA", any other "EUR".
const char* DataSetOfRegion(int32_t region);

// The region data file for a new map of region 1 or 2: "<data folder>\USA_CD.mad" (or
// "EUR_CD.mad"), the data folder being "DataPath" of the region's installation key, or
// "<InstallTo>\data" when "DataPath" is "xxx", "PFiles\MSMap\Data" or missing. When that file
// is not there, the first that is of: "<InstallTo>\data\USA_CD.mad"; on every CD-ROM drive of
// the drive table the same folder and name (when the data folder is on a CD-ROM drive) and the
// disc's run layout "X:\MSMap\PFiles\MSMap\Data\USA_CD.mad". Empty, with *error set, when
// the region is not 1 or 2 or its key or "InstallTo" is missing.
std::string RegionDataFile(int32_t version, int32_t region, std::string* error);

struct InstallOptions {
  int32_t version = 17;        // 11, 13, 16 or 17
  std::string engine_library;  // the engine's library (platform path)
  std::string install_to = "C:\\Program Files\\Microsoft MapPoint";
  std::string data_path = "PFiles\\MSMap\\Data";  // or a folder of its own for the data files
  std::string usa_world;  // world files to install as the regions' data files
  std::string eur_world;
  bool hide_toolbar = false;  // keep a toolbar layout without the Standard toolbar
};

// Writes the registration, the installation keys and the files into the current prefix. False,
// with *error set, when a key or file cannot be written.
bool Install(const InstallOptions& options, std::string* error);

// The engine library file of a data set for a version, as installed in InstallTo:
// "MSM17USA.dll", "MSM16EUR.dll", "MSM10USA.dll" (version 11), "MSM9USA.dll" (others).
std::string RegionLibraryFile(int32_t version, std::string_view data_set);

}  // namespace engine
