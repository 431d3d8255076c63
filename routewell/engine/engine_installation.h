// The installed map engine as the registry describes it: its version (from the program
// identifier of its registered class) and, per region, whether the region's engine library is
// installed and where its map data file is.
#pragma once

#include <cstdint>

namespace routewell {

inline constexpr char kEngineClassId[] = "{8F78D7FC-BAE4-46A4-A79A-052356AB3DD4}";

// 17, 16, 13 or 11 from the registered program identifier "MapPoint.Control.N"; 9 for anything
// else, and when the class or its program identifier is not registered.
int16_t DetectEngineVersion();

// The data set name and data file name of a region: 1 "USA", "USA_CD.mad"; any other value
// "EUR", "EUR_CD.mad".
const char* DataSetName(int32_t region);
const char* DataFileName(int32_t region);

// Reads the installation of the engine version in the engine state: sets the state's version,
// replaces the data file paths of each region whose installation key holds "InstallTo", and
// tells whether each region's engine library is installed.
struct InstalledRegions {
  bool north_america = false;
  bool europe = false;
};
InstalledRegions ReadEngineInstallation();

}  // namespace routewell
