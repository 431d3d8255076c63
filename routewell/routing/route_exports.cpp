// Routes as a host script plans them: stops added one by one, the route calculated, its
// directions read one by one, the view zoomed to it and the route cleared; the travel between
// two points in one call; the progress window shown meanwhile.
#include <cstdint>

#include "routewell.h"
#include "routewell/export_values.h"
#include "routewell/routing/directions.h"
#include "routewell/routing/route_planning.h"
#include "routewell/routing/route_progress_dialog.h"

using routewell::LowHalf;

extern "C" {

// The stop number and the minutes reach AddRoutePoint through LowHalf, as 16-bit values.
int16_t MP_AddRoutePoint(double longitude, double latitude, int32_t stop_number, int32_t minutes) {
  return routewell::AddRoutePoint(longitude, latitude, LowHalf(stop_number), LowHalf(minutes));
}

// The caller's time_text buffer itself goes into the request, so CalculateRoute can empty it when
// it is not a time; the result is the trip time in seconds, -1 or -2.
int32_t MP_CalcRoute(int32_t time_mode, char* time_text, int32_t preference, int32_t optimise,
                     double* distance, int32_t distance_unit) {
  routewell::RouteRequest request;
  request.time_mode = LowHalf(time_mode);
  request.time_text = time_text;
  request.preference = LowHalf(preference);
  request.optimise = LowHalf(optimise);
  request.distance_unit = LowHalf(distance_unit);
  return routewell::CalculateRoute(request, distance);
}

// Passes every argument unconverted; *distance comes back in metres.
int32_t MP_Routing_CalcBetween2Points(double longitude1, double latitude1, double longitude2,
                                      double latitude2, int32_t* distance) {
  return routewell::TravelBetween(longitude1, latitude1, longitude2, latitude2, distance);
}

// The count comes from DirectionCount unchanged.
int16_t MP_GetNumberOfDirections(void) {
  return routewell::DirectionCount();
}

// Maps the positional outputs to named fields: second_value receives the direction's duration and
// second_text its road, while the index and the unit pass through LowHalf.
int16_t MP_GetDirection(int32_t index, char* text, char* time_text, double* distance,
                        double* second_value, char* second_text, int32_t distance_unit,
                        int16_t* type, int16_t* stop_number) {
  routewell::DirectionOutputs out;
  out.text = text;
  out.time_text = time_text;
  out.distance = distance;
  out.duration = second_value;
  out.road = second_text;
  out.type = type;
  out.stop_number = stop_number;
  return routewell::ReadDirection(LowHalf(index), LowHalf(distance_unit), out);
}

// Returns ClearRoute's result: 1, 0 or -2.
int16_t MP_ClearRoute(void) {
  return routewell::ClearRoute();
}

void MP_HideRouteResults(void) {
  routewell::HideRouteResults();
}

// Forwards the three output pointers unchanged to ZoomToRoute.
int16_t MP_GetMapZoomAndCenter(double* width, double* longitude, double* latitude) {
  return routewell::ZoomToRoute(width, longitude, latitude);
}

// Any nonzero low half of shortest picks the shortest-route caption.
void MP_ShowRouteProgressDlg(PLATFORM_HWND parent, int32_t shortest, int32_t kind) {
  routewell::ShowRouteProgress(parent, LowHalf(shortest) != 0, LowHalf(kind));
}

void MP_HideRouteProgressDlg(void) {
  routewell::HideRouteProgress();
}

}  // extern "C"
