// Misbehaviour the premium service can be told to show, for tests of its clients, and the
// values tests may pin. Every switch is off by default; several may be on at once.
#pragma once

#include <optional>
#include <string>

namespace services {

struct PremiumFaults {
  // Wait this long before answering at all (past the client's time-out: no answer).
  int answer_delay_ms = 0;
  // Answer 500 with a SOAP fault to every request.
  bool soap_fault = false;
  // Answer 401 with WWW-Authenticate, or 407 with Proxy-Authenticate, to every request.
  bool require_server_login = false;
  bool require_proxy_login = false;
  // Answer 404 to every request.
  bool not_found = false;
  // Accept no connections: the listening socket is closed until the switch is cleared.
  bool refuse_connections = false;
  // Answer 200 with an envelope cut off in the middle.
  bool malformed_xml = false;
  // Send answers with chunked transfer coding instead of Content-Length.
  bool chunked = false;
  // End every answer with "Connection: close" (otherwise connections are kept alive).
  bool close_connections = false;
  // Pinned answers: the ResponseResultCode of RequestImage (its image still comes when the
  // code is not negative), the ImageDate sent (the empty text sends none at all), and the
  // results of GetBestImageResolution and GetPreviewImageDetails.
  std::optional<int> result_code;
  std::optional<std::string> image_date;
  std::optional<double> best_resolution;
  std::optional<int> preview_details;
  // Send RequestImage's answer without an image (ActualImage nil) whatever its code.
  bool no_image = false;
};

}  // namespace services
