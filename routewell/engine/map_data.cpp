#include "routewell/engine/map_data.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/ui/ascii_case.h"
#include "platform/ui/message_box.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

// Kept as the engine's installer lays the data out on a disc, and as large as the original's
// tables.
constexpr size_t kMaxCandidates = 255;
constexpr char kInsertDiscText[] = "Unable to find network files. Please insert MapPoint Run Disk.";
constexpr char kInsertDiscCaption[] = "Cartocrate";

std::string DriveRoot(char letter) {
  return std::string(1, letter) + ":\\";
}

// The roots ("D:\") of the machine's CD-ROM drives, read anew each time: a disc may have been
// put in since.
std::vector<std::string> CdRomRoots() {
  std::vector<std::string> roots;
  for (const platform::Drive& drive : platform::Drives()) {
    if (drive.type == platform::DriveType::kCdRom)
      roots.push_back(DriveRoot(drive.letter));
  }
  return roots;
}

bool IsCdRomRoot(std::string_view root) {
  if (root.size() < 2 || root[1] != ':')
    return false;
  const auto drive = platform::FindDrive(root[0]);
  return drive && drive->type == platform::DriveType::kCdRom;
}

// The candidates from the configured data file "X:\folder\name.ext": the root "X:\" and the
// suffix "folder\name.ext"; when the root is a CD-ROM drive, every other CD-ROM drive follows
// it. A path without a drive (a network share "\\server\share\...") gives the root "\" and a
// suffix from the share's second backslash, so that root and suffix make the path again.
DriveCandidates BuildCandidates(const std::string& configured_file) {
  const bool has_drive = configured_file.size() >= 2 && configured_file[1] == ':';
  const std::string drive = has_drive ? configured_file.substr(0, 2) : "";
  const std::string rest = configured_file.substr(drive.size());
  DriveCandidates candidates;
  candidates.suffix = rest.empty() ? rest : rest.substr(1);
  candidates.roots.push_back(drive + "\\");
  if (IsCdRomRoot(candidates.roots.front())) {
    for (const std::string& root : CdRomRoots()) {
      if (candidates.roots.size() < kMaxCandidates &&
          !platform::ui::EqualsIgnoringAsciiCase(root, candidates.roots.front())) {
        candidates.roots.push_back(root);
      }
    }
  }
  candidates.count = static_cast<int32_t>(candidates.roots.size());
  return candidates;
}

bool FoundOnCandidatesOrDiscs(int32_t region, const DriveCandidates& candidates) {
  for (const std::string& root : candidates.roots) {
    if (platform::FileExists(root + candidates.suffix))
      return true;
  }
  for (const std::string& root : CdRomRoots()) {
    if (platform::FileExists(root + "\\MSMap\\PFiles\\MSMap\\Data\\" + DataFileName(region)))
      return true;
  }
  return false;
}

}  // namespace

bool EnsureMapDataAvailable(int32_t region, PLATFORM_HWND owner) {
  EngineState& state = TheEngineState();
  const RegionDataFiles& files = state.DataFiles(region);
  if (!files.install_file.empty() && platform::FileExists(files.install_file))
    return true;
  if (state.drive_candidates.count <= 0)
    state.drive_candidates = BuildCandidates(files.configured_file);
  for (;;) {
    if (FoundOnCandidatesOrDiscs(region, state.drive_candidates))
      return true;
    // Cancel is the default: a box that nobody answers must not ask for ever.
    const int answer = platform::MessageBox(
        owner, kInsertDiscText, kInsertDiscCaption,
        platform::kMbRetryCancel | platform::kMbIconWarning | platform::kMbDefButton2);
    if (answer != platform::kIdRetry)
      return false;
  }
}

}  // namespace routewell
