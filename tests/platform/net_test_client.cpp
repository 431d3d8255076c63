/*
 * Fetch opens a session, connects and sends one GET with the caller's options. Any failure at a
 * step returns that step's error at once. Once Send succeeds, the status and content type are
 * recorded. The body is then gathered block by block until Read returns zero. GetMapObject formats
 * a GetMap query string into a fixed 512-byte buffer.
 */
#include "tests/platform/net_test_client.h"

#include <cstdio>
#include <vector>

namespace net_test {

using platform::net::NetResult;

NetResult<Fetched> Fetch(const std::string& host, int port, const std::string& object_name,
                         const platform::net::RequestOptions& options, size_t block) {
  auto session = platform::net::InternetSession::Open("NetTest");
  auto connection = session->Connect(host, port);
  if (!connection)
    return connection.error();
  auto request = connection->OpenRequest({"GET", object_name, "", {}});
  if (!request)
    return request.error();
  // The options must be set before Send, because they are copied onto the request only when it is
  // sent.
  request->options() = options;
  if (auto sent = request->Send(); !sent)
    return sent.error();
  // Status and content type are available once Send has succeeded, so they are taken before any of
  // the body is read.
  Fetched fetched{request->status_code(), request->ContentType(), {}};
  std::vector<char> buffer(block);
  while (true) {
    auto got = request->Read(buffer.data(), buffer.size());
    if (!got)
      return got.error();
    // A zero-byte read is the only end-of-body signal; a short but non-zero read just appends and
    // loops.
    if (*got == 0)
      return fetched;
    fetched.body.append(buffer.data(), *got);
  }
}

std::string GetMapObject(const std::string& layer, double west, double south, double east,
                         double north, int width, int height) {
  char object[512];
  // snprintf truncates at 511 characters plus the terminator, so a longer query is cut rather than
  // overflowing the buffer.
  std::snprintf(object, sizeof object,
                "ogcmap.ashx?version=1.1.1&request=GetMap&Layers=%s&Styles=&SRS=EPSG:26916&"
                "BBOX=%lf,%lf,%lf,%lf&width=%d&height=%d&format=image/jpeg&Exceptions=se_xml",
                layer.c_str(), west, south, east, north, width, height);
  return object;
}

}  // namespace net_test
