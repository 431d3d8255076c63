/*
 * Keeps the newest kKeptRequests requests in a deque under one mutex, dropping the oldest on each
 * Add once full, while count_ counts every request ever added.
 */
#include "outside/services/request_log.h"

namespace services {

void RequestLog::Add(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  if (requests_.size() == kKeptRequests)
    requests_.pop_front();
  requests_.push_back(std::move(request));
  ++count_;
}

std::vector<RecordedRequest> RequestLog::All() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

size_t RequestLog::Count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

}  // namespace services
