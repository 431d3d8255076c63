// Map service exports: the proxy set-up, map images with capture dates, and the choice of
// imagery and default view.
#include <exception>

#include "common/c_text.h"
#include "platform/base/time_zone.h"
#include "skyplate.h"
#include "skyplate/skyplate_app.h"
#include "skyplate/terraserver/default_map_view_dialog.h"
#include "skyplate/terraserver/imagery_choice.h"
#include "skyplate/terraserver/map_request.h"

using common::TextOrEmpty;

namespace {

int32_t ValueOrZero(const int32_t* value) {
  return value == nullptr ? 0 : *value;
}

}  // namespace

extern "C" {

void AL_SetUpProxyServer(const char* host, int32_t port, const char* user_name,
                         const char* password) {
  try {
    skyplate::SetUpProxyServer(TheSkyplateApp().values().proxy, TextOrEmpty(host), port,
                               TextOrEmpty(user_name), TextOrEmpty(password));
  } catch (const std::exception&) {
    // Out of memory for a few short texts; the settings keep what they had.
  }
}

int16_t AL_GetTerraServiceMap(double x1, double y1, double x2, double y2, int32_t epsg,
                              const char* path, const int32_t* width, const int32_t* height,
                              int32_t imagery_type, int32_t /*reserved*/, double capture_latitude,
                              double capture_longitude) {
  try {
    skyplate::MapImageRequest request;
    request.extent = {x1, y1, x2, y2};
    request.epsg = epsg;
    request.output_path = TextOrEmpty(path);
    request.width = ValueOrZero(width);
    request.height = ValueOrZero(height);
    request.imagery_type = imagery_type;
    request.capture_latitude = capture_latitude;
    request.capture_longitude = capture_longitude;
    return skyplate::GetTerraServiceMap(TheSkyplateApp(), request);
  } catch (const std::exception&) {
    return skyplate::kInterrupted;
  }
}

int16_t AL_GetBestAerialImageType(double x1, double y1, double x2, double y2) {
  try {
    return skyplate::BestAerialImageType(TheSkyplateApp().values().proxy, {x1, y1, x2, y2});
  } catch (const std::exception&) {
    return skyplate::kAerialPhoto;
  }
}

int16_t AL_GetDefaultMapFromTimeZone(void) {
  return skyplate::RegionForTimeZoneBias(platform::TimeZoneBiasMinutes());
}

void AL_ShowDefaultMapViewDlg(PLATFORM_HWND parent, int16_t* choice) {
  try {
    skyplate::ShowDefaultMapViewDialog(parent, choice);
  } catch (const std::exception&) {
    // No dialog; the caller's value stays as it was.
  }
}

}  // extern "C"
