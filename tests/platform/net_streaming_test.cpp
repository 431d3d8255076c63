/*
 * Checks that a large map image is streamed to disk rather than held in memory. The test starts
 * the service process at full JPEG quality and runs the net-fetch program for a 4000×4000 GetMap
 * object. It then parses the byte count and peak memory growth from the program's output. The file
 * must be more than 30 times CurlTransfer::kBufferLimit, while memory grows by less than 4 MB.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/net/curl_transfer.h"
#include "tests/platform/net_service_process.h"
#include "tests/platform/net_test_client.h"
#include "tests/support/test_support.h"

namespace {

TEST(NetStreamingTest, ALargeImageStreamsToAFileInConstantMemory) {
  if (test_support::UnderAddressSanitizer())
    GTEST_SKIP() << "peak memory is not meaningful under a sanitizer";
  net_test::ServiceProcess service("--jpeg-quality 100");
  ASSERT_GT(service.port(), 0);
  const std::string file = test_support::ScratchDirectory() + "big.jpg";
  const std::string object =
      net_test::GetMapObject("UrbanArea", 500000, 4000000, 502000, 4002000, 4000, 4000);
  const auto run = test_support::RunProgram(
      "net-fetch", "127.0.0.1 " + std::to_string(service.port()) + " '" + object + "' " + file);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  size_t bytes = 0;
  long growth_kb = 0;
  // The %*f skips the seconds field without storing it, so a return of 2 means that both bytes and
  // peak_growth_kb were found.
  ASSERT_EQ(std::sscanf(run.output.c_str(), "bytes=%zu seconds=%*f peak_growth_kb=%ld", &bytes,
                        &growth_kb),
            2)
      << run.output;
  EXPECT_GT(bytes, 30 * platform::net::CurlTransfer::kBufferLimit);  // far more than is held
  EXPECT_EQ(test_support::ReadFile(file).size(), bytes);
  EXPECT_LT(growth_kb, 4096) << run.output;
}

}  // namespace
