/*
 * Turns a cpp-httplib request into a RecordedRequest. The record keeps the method, target, request
 * line, query, body and the headers the client sent, and leaves out the address headers the
 * library inserts. WithoutSchemeAndHost cuts absolute-form paths down to their path, so proxied
 * and direct requests record alike.
 */
#include "outside/services/http_record.h"

namespace services {
namespace {

// Headers that cpp-httplib adds to a request on its own; they did not come over the wire.
bool IsAddedByServer(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

}  // namespace

RecordedRequest RecordRequest(const httplib::Request& request) {
  RecordedRequest record;
  record.method = request.method;
  record.target = request.target;
  record.request_line = request.method + " " + request.target + " " + request.version;
  record.path = WithoutSchemeAndHost(request.path);
  const size_t question = request.target.find('?');
  if (question != std::string::npos)
    record.query = request.target.substr(question + 1);
  for (const auto& [name, value] : request.headers) {
    if (!IsAddedByServer(name))
      record.headers.emplace_back(name, value);
  }
  record.body = request.body;
  return record;
}

std::string WithoutSchemeAndHost(const std::string& path) {
  if (!path.starts_with("http://"))
    return path;
  const size_t slash = path.find('/', 7);
  return slash == std::string::npos ? "/" : path.substr(slash);
}

}  // namespace services
