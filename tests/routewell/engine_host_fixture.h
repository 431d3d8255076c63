// Tests of Routewell's engine host: the map engine installed into the test's prefix with the
// build's install command, and a drive table with a fixed drive C: and CD-ROM drives D: and E:.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform_types.h"

namespace routewell_test {

// Runs engine-install with the fixture worlds and these arguments into the test's prefix; fails
// the test otherwise.
void InstallEngine(const std::string& arguments);

// Writes the drive table: C: fixed, D: and E: CD-ROM drives, each a folder of the prefix.
void UseDrivesWithTwoCdRoms();

// The default installation folder and its data folder, as platform paths.
inline constexpr char kInstallTo[] = "C:\\Program Files\\Microsoft MapPoint";
inline constexpr char kInstallData[] = "C:\\Program Files\\Microsoft MapPoint\\data";

// Sets "TEMP" to "C:\Temp", as the GIS's machine has it, and makes the folder; its native path
// with a trailing separator.
std::string UseTemporaryFolder();

// A hidden GIS map window of 640 by 480 pixels.
PLATFORM_HWND MakeGisMapWindow();

// Writes a file at a platform path, making its folders.
void PutFile(const std::string& platform_path, const std::string& content = "x");

// A GIS window of 640 by 480 pixels and a temporary folder of the test's own ("TEMP"), with the
// library's internals running an engine of a version with a map of North America.
class RunningEngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual int version() const { return 17; }
  // Further arguments of the engine's installation (another world, say).
  virtual std::string more_install_arguments() const { return {}; }

  std::string temp_;  // the native temporary folder, with a trailing separator
  PLATFORM_HWND gis_ = 0;
};

}  // namespace routewell_test
