// Taking the map further: which kinds of places the engine shows, and the same area in a web
// map in the user's browser.
#include <cstdint>
#include <exception>

#include "routewell.h"
#include "routewell/engine/engine_state.h"
#include "routewell/export_values.h"
#include "routewell/rendering/external_link.h"
#include "routewell/rendering/places_dialog.h"

extern "C" {

int32_t MP_ShowHidePlacesDialog(PLATFORM_HWND parent) {
  // The dialog lists the active map's categories; without one there is nothing to show.
  if (!routewell::TheEngineState().active_map)
    return 0;
  try {
    routewell::CShowHideDialog dialog(parent);
    dialog.DoModal();
    return dialog.changed() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void MP_ShowMapExternalLink(int32_t type, double latitude, double longitude,
                            double resolution_or_longitude_span, double latitude_span,
                            int32_t aerial) {
  const int16_t service = routewell::LowHalf(type);
  try {
    routewell::OpenInBrowser(routewell::WebMapUrl(
        service, {latitude, longitude, resolution_or_longitude_span, latitude_span, aerial}));
  } catch (const std::exception&) {
    // Nothing opens; the map stays as it is.
  }
}

}  // extern "C"
