// Making the engine show a ground extent at an image size: the view goes to the corners and the
// centre, then its altitude is scaled until the visible width matches the wanted width, with an
// export of the view after each scaling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/variant.h"

namespace routewell {

struct ExtentMatch {
  // An array (lower bound 1) of two variants holding the corner locations.
  const platform::com::Variant* corners = nullptr;
  double centre_longitude = 0;
  double centre_latitude = 0;
  double target_width = 1;  // miles, already held within [1, 24000]
  int32_t width = 0;        // of the image, pixels
  int32_t height = 0;
  int16_t export_flag = 0;
  // For the one-call street map: before each export the map's option is set again and the
  // engine windows are sized to the image plus this border. Nothing: they are left as they are.
  std::optional<int> window_border;
};

// The most export passes one request makes.
inline constexpr int kMaximumPasses = 5;

// Runs the passes until the width after an export is within 0.4 % of the target, or (from the
// third pass on) no longer changes by more than that, or five passes are made. 'result' ends as
// the last export's image path (unchanged when nothing was exported). False, after the message
// "Problem generating map. Please restart application.", when an engine before version 16 has
// no toolbar button to export with. Engine errors throw platform::com::DispatchException.
bool MatchExtent(const ExtentMatch& match, std::string& result);

}  // namespace routewell
