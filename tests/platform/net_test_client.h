// Fetching through the session layer in one call, for tests that look at whole answers.
#pragma once

#include <optional>
#include <string>

#include "platform/net/http_session.h"

namespace net_test {

struct Fetched {
  int status = 0;
  std::optional<std::string> content_type;
  std::string body;
};

// GETs the object name from host:port, reading the body in blocks of `block` bytes.
platform::net::NetResult<Fetched> Fetch(const std::string& host, int port,
                                        const std::string& object_name,
                                        const platform::net::RequestOptions& options = {},
                                        size_t block = 64 * 1024);

// The object name of a GetMap request as the map export forms it, in projected metres.
std::string GetMapObject(const std::string& layer, double west, double south, double east,
                         double north, int width, int height);

}  // namespace net_test
