// Misbehaviour the imagery service can be told to show, for tests of its clients. Every
// switch is off by default; several may be on at once.
#pragma once

#include <string>

namespace services {

struct ServiceFaults {
  // Wait this long before answering at all (a slow service).
  int answer_delay_ms = 0;
  // Send part of a map image, then wait this long before the rest (a stalling body).
  int body_stall_ms = 0;
  // Close the connection without answering.
  bool drop_connections = false;
  // Announce the full length of a map image but send only half of it, then close.
  bool truncate_bodies = false;
  // Answer 401 with WWW-Authenticate unless the request carries these basic credentials.
  bool require_server_login = false;
  // Answer 407 with Proxy-Authenticate unless the request carries these basic credentials.
  bool require_proxy_login = false;
  // Send those 401 and 407 answers without their challenge line, as a misconfigured server or
  // proxy does.
  bool omit_login_challenge = false;
  std::string login_user = "mapuser";
  std::string login_password = "secret";
  // Send map images with this content type instead of "image/jpeg" ("text/html",
  // "image/jpeg; charset=binary", "IMAGE/JPEG", ...).
  std::string image_content_type = "";
};

}  // namespace services
