// Tests of Routewell's engine host: the map engine installed into the test's prefix with the
// build's install command, and a drive table with a fixed drive C: and CD-ROM drives D: and E:.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace routewell_test {

// Runs engine-install with these arguments into the test's prefix; fails the test otherwise.
void InstallEngine(const std::string& arguments);

// Writes the drive table: C: fixed, D: and E: CD-ROM drives, each a folder of the prefix.
void UseDrivesWithTwoCdRoms();

// The default installation folder and its data folder, as platform paths.
inline constexpr char kInstallTo[] = "C:\\Program Files\\Microsoft MapPoint";
inline constexpr char kInstallData[] = "C:\\Program Files\\Microsoft MapPoint\\data";

// Writes a file at a platform path, making its folders.
void PutFile(const std::string& platform_path, const std::string& content = "x");

}  // namespace routewell_test
