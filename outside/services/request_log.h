// What the imagery service received, request by request, for tests to inspect.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct RecordedRequest {
  std::string request_line;  // "GET /ogcmap.ashx?... HTTP/1.1", the target as it came
  std::string method;
  std::string target;  // origin form or, through a proxy, absolute form
  std::string path;    // the target's path, decoded, without scheme and host
  std::string query;   // the raw text after '?'
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// A list that the service's worker threads append to while a test reads it.
class RequestLog {
 public:
  void Add(RecordedRequest request);
  std::vector<RecordedRequest> All() const;
  size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace services
