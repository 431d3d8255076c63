/*
 * Builds street map images through the mapping engine, either in one call or in steps that share
 * TheImageRequest. SetMapBoundingBox stores the corners as engine locations. SetImageSize and
 * SetFontAndStyle prepare the map. GenerateMapImage matches the extent and records the image file,
 * and DeliverMapImage moves that file and checks the final width. Every entry point first needs a
 * map control and an active map, and catches engine errors; only the one-call path shows them to
 * the user.
 */
#include "routewell/rendering/street_map.h"

#include <cmath>
#include <exception>

#include "platform/base/files.h"
#include "platform/com/dispatch_driver.h"
#include "platform/com/dispatch_error.h"
#include "platform/com/safe_array.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/error_report.h"
#include "platform/ui/input.h"
#include "platform/ui/window_geometry.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/engine/map_data.h"
#include "routewell/engine/map_export.h"
#include "routewell/rendering/extent_matching.h"
#include "routewell/rendering/image_request.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

constexpr char kNoTemporaryFolder[] = "Unable to export image. Please check environment variables.";
// How far the final width may lie from the target for the image to count as matching.
constexpr double kStreetMapWidthSlack = 100.0;
// The step-by-step delivery allows more slack than the one-call path. With a target of 5000, a
// final width of 5200 passes here but fails there.
constexpr double kStepImageWidthSlack = 250.0;

bool EngineHasMap() {
  const EngineState& state = TheEngineState();
  return state.map_control && state.active_map;
}

// For example, 0 or a negative side is refused before the engine is touched.
bool IsImageSide(int32_t side) {
  return side >= 1 && side <= kMaximumImageSide;
}

// The two corners as an array (lower bound 1) of variants holding locations on the active map.
Variant CornerLocations(const MapCorners& corners) {
  const DispatchDriver& map = TheEngineState().active_map;
  // Lower bound 1 and two elements: the form ImageRequest::bounding_box documents.
  platform::com::SafeArray array(1, 2);
  const auto location = [&map](double latitude, double longitude) {
    // Latitude (y) comes before longitude (x), with a third argument of 0.
    return Variant::Object(map.CallObject(
        members::kLocationAt, {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)}));
  };
  array.PutElement(1, location(corners.y1, corners.x1));
  array.PutElement(2, location(corners.y2, corners.x2));
  return Variant::Array(std::move(array));
}

void SetMapFontAndStyle(int16_t font, int16_t style) {
  const DispatchDriver& map = TheEngineState().active_map;
  map.Put(members::kMapFont, Variant::I4(font));
  map.Put(members::kMapStyle, Variant::I4(style));
}

// The engine windows' size for the image plus the border, unless they have it already.
void SizeWindowsForImage(int32_t width, int32_t height, int border) {
  platform::gfx::Rect outer;
  platform::ui::GetWindowRect(TheEngineState().host_window, &outer);
  // An unchanged size is not applied again. An 800 by 600 image with border 6 needs an 806 by 606
  // window.
  if (outer.width() - border != width || outer.height() - border != height)
    SizeEngineWindows(width + border, height + border);
}

// Replaces the file at 'output' with the exported image.
bool MoveImage(const std::string& image, const std::string& output) {
  // The delete's result is not checked; only the move's result is returned.
  platform::DeleteFile(output);
  return platform::MoveFile(image, output, false);
}

// The one-call request on a running engine; engine errors throw.
bool MakeStreetMap(const StreetMapRequest& request) {
  EngineState& state = TheEngineState();
  // Without the region's map data nothing can be drawn.
  if (!EnsureMapDataAvailable(state.current_region, state.mapinfo_window))
    return false;
  const int border = ImageBorderFor(state.engine_version);
  SizeWindowsForImage(request.width, request.height, border);
  // Pending engine messages are handled after the resize and before the map is changed further.
  PumpEngineMessages();
  SetMapFontAndStyle(request.font, request.style);
  PrepareReferenceLocations(state.active_map.object());

  const Variant corners = CornerLocations(request.corners);
  // The clamped target is written back at once, so the caller sees it even when a later step
  // fails.
  const double target = ClampMapWidth(*request.target_width);
  *request.target_width = target;
  state.active_map.Put(members::kMapOption, Variant::I4(1));
  std::string image;
  const ExtentMatch match{&corners,
                          request.longitudes[kCentrePoint],
                          request.latitudes[kCentrePoint],
                          target,
                          request.width,
                          request.height,
                          request.export_flag,
                          border};
  // An empty image path is accepted below: nothing is moved then.
  if (!MatchExtent(match, image))
    return false;
  // The temporary folder is checked only after the extent was matched; without it, the user is
  // told and the call fails.
  if (!TemporaryFolder()) {
    platform::AppMessageBox(TheRoutewellApp(), 0, kNoTemporaryFolder);
    return false;
  }
  if (!image.empty() && !MoveImage(image, request.output_path))
    return false;

  // Each control pixel becomes a location at the same index of both arrays. The centre entries
  // read above are overwritten here.
  const auto pixels = ControlPointPixels(request.width, request.height);
  for (size_t k = 0; k < pixels.size(); ++k) {
    const LatLon point = PixelToLatLon(pixels[k]);
    request.latitudes[k] = point.latitude;
    request.longitudes[k] = point.longitude;
  }
  const double final_width = GetMapWidth();
  *request.target_width = final_width;
  // The image and control points are already delivered when the width check fails; for example,
  // target 5000 and final 5150 returns false.
  if (std::fabs(final_width - target) > kStreetMapWidthSlack)
    return false;
  PumpEngineMessages();
  platform::ui::SetFocus(state.mapinfo_window);
  return true;
}

}  // namespace

int ImageBorderFor(int16_t engine_version) {
  // Version 13 gives 10; any other version gives kImageBorder (6).
  return engine_version == 13 ? 10 : kImageBorder;
}

bool GetStreetMap(const StreetMapRequest& request) {
  // Bad sizes and a missing map fail silently. Engine errors show the engine's description, and
  // other errors go to the app's error report.
  if (!EngineHasMap() || !IsImageSide(request.width) || !IsImageSide(request.height))
    return false;
  try {
    return MakeStreetMap(request);
  } catch (const platform::com::DispatchException& error) {
    platform::AppMessageBox(TheRoutewellApp(), 0, error.description());
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error);
  }
  return false;
}

// On a throw the assignment never happens, so the earlier box stays.
bool SetMapBoundingBox(const MapCorners& corners) {
  if (!EngineHasMap())
    return false;
  try {
    TheImageRequest().bounding_box = CornerLocations(corners);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void SetImageSize(int32_t width, int32_t height) {
  if (!EngineHasMap() || !IsImageSide(width) || !IsImageSide(height))
    return;
  try {
    SetSizeOfMap(width, height);
  } catch (const std::exception&) {
    // The engine keeps the size it had; the generation reports what it makes of that.
  }
}

void SetFontAndStyle(int16_t font, int16_t style) {
  if (!EngineHasMap())
    return;
  try {
    SetMapFontAndStyle(font, style);
  } catch (const std::exception&) {
    // The map keeps its font and style.
  }
}

bool GenerateMapImage(double longitude, double latitude, int16_t export_flag, double target) {
  ImageRequest& request = TheImageRequest();
  // The target and last image path are reset before any check, so a refused generation leaves
  // DeliverMapImage nothing to move and the new target to compare.
  request.target_width = ClampMapWidth(target);
  request.last_image_path.clear();
  if (!EngineHasMap())
    return false;
  if (!TemporaryFolder()) {
    platform::AppMessageBox(TheRoutewellApp(), 0, kNoTemporaryFolder);
    return false;
  }
  // The box is cleared after each success, so every generation needs a fresh MP_SetMapBoundingBox
  // call.
  if (request.bounding_box.array() == nullptr)
    return false;
  try {
    // No border is passed here, unlike the one-call path, which passes ImageBorderFor's value.
    const ExtentMatch match{&request.bounding_box, longitude,     latitude,
                            request.target_width,  request.width, request.height,
                            export_flag,           std::nullopt};
    if (!MatchExtent(match, request.last_image_path))
      return false;
    request.bounding_box = Variant();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool DeliverMapImage(const std::string& path, double* final_width) {
  if (!EngineHasMap())
    return false;
  try {
    const ImageRequest& request = TheImageRequest();
    // The image is moved only when one was made and still exists. A failed move goes unreported;
    // the width check alone decides the result.
    if (!request.last_image_path.empty() && platform::FileExists(request.last_image_path))
      MoveImage(request.last_image_path, path);
    const double width = GetMapWidth();
    *final_width = width;
    if (std::fabs(width - request.target_width) > kStepImageWidthSlack)
      return false;
    PumpEngineMessages();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool MapControlPoint(Pixel pixel, double* longitude, double* latitude) {
  if (!EngineHasMap())
    return false;
  try {
    // The outputs are written only once the conversion has succeeded.
    const LatLon point = PixelToLatLon(pixel);
    *longitude = point.longitude;
    *latitude = point.latitude;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace routewell
