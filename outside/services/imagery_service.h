// The imagery web service stand-in: WMS GetMap images and the capture-date SOAP operation over
// real HTTP on loopback, with a record of every request and switchable faults. Tests run it in
// their own process; the imagery-service program runs it alone.
//
//   GET  <any path>?...request=GetMap...  a JPEG map image, or a ServiceExceptionReport
//   GET  <any path>?...request=GetCapabilities...  the WMS capabilities (wms_capabilities.h)
//   GET  /ogcmap.ashx?<anything else>     a ServiceExceptionReport (OperationNotSupported)
//   POST /TerraService2.asmx              GetTileMetaFromLonLatPt (see tile_meta.h)
//
// Requests in absolute form ("GET http://host/path") are served as well, so the service can
// stand in for a proxy that records what reaches it.
#pragma once

#include <memory>
#include <string>

#include "outside/services/request_log.h"
#include "outside/services/service_faults.h"

namespace services {

inline constexpr int kDefaultJpegQuality = 85;
// Request bodies larger than this are refused with 413.
inline constexpr size_t kMaxRequestBodyBytes = 1024 * 1024;

class ImageryService {
 public:
  explicit ImageryService(int jpeg_quality = kDefaultJpegQuality);
  ~ImageryService();  // stops the service
  ImageryService(const ImageryService&) = delete;
  ImageryService& operator=(const ImageryService&) = delete;

  // Starts listening on the address and port (0 picks a free one) and serving on threads of
  // its own. False when the port cannot be bound.
  bool Start(const std::string& address = "127.0.0.1", int port = 0);
  // The port it listens on; 0 before Start.
  int port() const;
  // Stops listening and waits for the requests in progress, cutting short any fault delay.
  void Stop();

  void SetFaults(const ServiceFaults& faults);
  ServiceFaults faults() const;

  const RequestLog& requests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace services
