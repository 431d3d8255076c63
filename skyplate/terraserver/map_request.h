// A map image from the map service (WMS GetMap), streamed into a file and, when the caller
// names a point, labelled with the capture date of the imagery there.
#pragma once

#include <cstdint>
#include <string>

#include "skyplate/skyplate_app.h"
#include "skyplate/terraserver/map_object_name.h"

namespace skyplate {

// Results of a map image request.
enum MapRequestResult : int16_t {
  kMapWritten = 1,
  kNoConnection = -1,  // no connection could be made for the host: it is no host name
  kRequestNotOpened = -2,
  kNotAnImage = -3,             // the answer's content type is not image/jpeg or image/jpg
  kLoginAnsweredNothing = -10,  // not an image either, after the login dialog answered 0
  kInterrupted = -4,            // a network or file failure
};

// Either capture-point coordinate at this value asks for no capture date.
inline constexpr double kNoCapturePoint = -9999.0;

// Every request waits at most this long for any step: connecting, sending, each wait for data.
inline constexpr uint32_t kMapRequestTimeoutMs = 10'000;

struct MapImageRequest {
  MapExtent extent;
  int32_t epsg = 0;
  std::string output_path;
  int32_t width = 0;
  int32_t height = 0;
  int32_t imagery_type = kAerialPhoto;
  double capture_latitude = kNoCapturePoint;
  double capture_longitude = kNoCapturePoint;
};

// Requests the image from the current map service host (see host_rotation.h) through the
// proxy, and streams the answer into the output file when it is a JPEG image; no file is made
// otherwise. A file cut short by a failure stays. The failed-request counter counts every
// request that got as far as a connection and is reset by a success. With a capture point the
// image is stamped with its capture-date label (capture_label.h); a failed stamp still counts
// as success.
MapRequestResult GetTerraServiceMap(CSkyplateApp& app, const MapImageRequest& request);

}  // namespace skyplate
