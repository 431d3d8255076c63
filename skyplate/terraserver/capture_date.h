// The capture date of the imagery under a point, asked of the map service's SOAP operation
// GetTileMetaFromLonLatPt at the built-in host. Each lookup has a connection of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skyplate/proxy_settings.h"

namespace skyplate {

// At most this many bytes of an answer, less one, are looked at.
inline constexpr size_t kCaptureAnswerBufferSize = 20480;

// Whether a capture date is the service's way of saying that the date is not known: any date
// that holds "1970".
inline bool IsUnknownCaptureDate(std::string_view capture_date) {
  return capture_date.find("1970") != std::string_view::npos;
}

// The request body, byte for byte: the point (longitude first, six decimals), the theme of the
// imagery type (1 and 2 as they are, 4 for any other) and the scale "Scale8m".
std::string TileMetaRequestBody(double latitude, double longitude, int32_t imagery_type);

// The capture date of the tile under the point, in upper case: the text after the answer's
// first <Capture> (of any case) up to the next "T", normally "2004-03-05". At most
// buffer_size - 1 characters. Empty when the answer has no capture element or no "T" after it,
// when the service fails (status 500) and on any network failure. Goes through the proxy host
// and port when one is set, never with the proxy credentials. An answer of 401 or 407 shows the
// Internet error dialog once; the request is not sent again.
std::string LookupCaptureDate(const ProxySettings& proxy, double latitude, double longitude,
                              int32_t imagery_type, size_t buffer_size);

}  // namespace skyplate
