// What a service received, request by request, for tests to inspect. Only the latest requests
// are kept, so that a service answering for days holds a bounded amount of them.
#pragma once

#include <cstddef>
#include <deque>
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
  // Far more than any test sends to one service, far less than a long run would pile up.
  static constexpr size_t kKeptRequests = 1000;

  void Add(RecordedRequest request);
  // The kept requests, oldest first.
  std::vector<RecordedRequest> All() const;
  // All requests received, kept or not.
  size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::deque<RecordedRequest> requests_;
  size_t count_ = 0;
};

}  // namespace services
