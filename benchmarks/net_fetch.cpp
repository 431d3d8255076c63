// net-fetch: downloads one object through the platform's HTTP session layer into a file and
// reports the time taken and how much the process's peak memory grew meanwhile, to show that
// bodies stream instead of being held whole.
//
//   net-fetch HOST PORT OBJECT_NAME OUTPUT_FILE
//
// Prints "bytes=N seconds=S peak_growth_kb=K status=C content_type=T"; exits 1 on failure.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/peak_memory.h"
#include "platform/net/http_session.h"

namespace {

constexpr size_t kReadBlock = 102399;  // the block size the map export reads in

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

int Fail(const std::string& what) {
  std::cerr << "net-fetch: " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: net-fetch HOST PORT OBJECT_NAME OUTPUT_FILE\n";
    return 2;
  }
  using namespace platform::net;
  auto session = InternetSession::Open("net-fetch");
  auto connection = session->Connect(argv[1], std::atoi(argv[2]));
  if (!connection)
    return Fail(connection.error().text);
  auto request = connection->OpenRequest({"GET", argv[3], "", {}});
  if (!request)
    return Fail(request.error().text);
  const std::unique_ptr<std::FILE, FileClose> output(std::fopen(argv[4], "wb"));
  if (!output)
    return Fail(std::string("cannot write ") + argv[4]);
  std::vector<char> block(kReadBlock + 1);

  const long peak_before = benchmarks::PeakResidentKb();
  const auto start = std::chrono::steady_clock::now();
  if (auto sent = request->Send(); !sent)
    return Fail(sent.error().text);
  size_t total = 0;
  while (true) {
    auto got = request->Read(block.data(), kReadBlock);
    if (!got)
      return Fail(got.error().text + " after " + std::to_string(total) + " bytes");
    if (*got == 0)
      break;
    if (std::fwrite(block.data(), 1, *got, output.get()) != *got)
      return Fail(std::string("cannot write ") + argv[4]);
    total += *got;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("bytes=%zu seconds=%.3f peak_growth_kb=%ld status=%d content_type=%s\n", total,
              elapsed.count(), benchmarks::PeakResidentKb() - peak_before, request->status_code(),
              request->ContentType().value_or("").c_str());
  return 0;
}
