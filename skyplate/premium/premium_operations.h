// The four premium imagery operations behind Skyplate's exports: buying or fetching one image
// into a file with its ground extent and capture date, the best resolution of an area, a
// preview detail value, and the account's remaining credits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "skyplate/module_values.h"

namespace skyplate {

// The extent value that says no image was delivered.
inline constexpr double kNoExtent = -9999.0;

// "Premium imagery is not available" for a purchase without an account, over the host window.
void ShowNoAccountMessage(const ModuleValues& values);

// The query every image operation sends, encrypted: centre, resolution, size, coordinate system.
std::string ImageQuery(double x_centre, double y_centre, double resolution, int32_t width,
                       int32_t height, int32_t coordinate_system);

// The label for an image date such as "2004-03-05T10:00:00": "05 March 2004" for a date of
// 1900 to 2100, else "Captured Date Unknown".
std::string PremiumDateLabel(std::string_view image_date);

struct PremiumImageRequest {
  int16_t purchase = 0;
  double x_centre = 0, y_centre = 0, resolution = 0;
  int32_t coordinate_system = 0;
  std::string path;
  int32_t width = 0, height = 0;
  bool stamp_date = false;
};

// The operations take the account identifier as the export has loaded it (possibly empty).
// Returns the export's value and fills the extent (xul, yul, xlr, ylr) as the rules say.
int16_t GetPremiumImagery(ModuleValues& values, const std::string& account,
                          const PremiumImageRequest& request, double extent[4]);
std::optional<double> GetPremiumBestResolution(ModuleValues& values, double x_centre,
                                               double y_centre, double resolution,
                                               int32_t coordinate_system, int32_t width,
                                               int32_t height);
int32_t PreviewImageDetails(ModuleValues& values, const std::string& account, double x_centre,
                            double y_centre, double resolution, int32_t coordinate_system,
                            int32_t width, int32_t height);
double CheckRemainingCredits(ModuleValues& values, const std::string& account);

}  // namespace skyplate
