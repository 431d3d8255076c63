#include "outside/services/request_log.h"

namespace services {

void RequestLog::Add(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
}

std::vector<RecordedRequest> RequestLog::All() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t RequestLog::Count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

}  // namespace services
