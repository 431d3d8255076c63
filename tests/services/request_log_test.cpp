// The services' request log keeps the latest requests and counts all of them.
#include "outside/services/request_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestLogTest, KeepsTheLatestRequestsAndCountsEveryOne) {
  services::RequestLog log;
  const size_t received = services::RequestLog::kKeptRequests + 500;
  for (size_t i = 0; i < received; ++i) {
    services::RecordedRequest request;
    request.query = std::to_string(i);
    log.Add(std::move(request));
  }
  EXPECT_EQ(log.Count(), received);
  const auto kept = log.All();
  ASSERT_EQ(kept.size(), services::RequestLog::kKeptRequests);
  EXPECT_EQ(kept.front().query, "500");
  EXPECT_EQ(kept.back().query, std::to_string(received - 1));
}

}  // namespace
