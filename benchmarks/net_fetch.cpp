// net-fetch: downloads one object through the platform's HTTP session layer into a file and
// reports the time taken and how much the process's peak memory grew meanwhile, to show that
// bodies stream instead of being held whole.
//
//   net-fetch HOST PORT OBJECT_NAME OUTPUT_FILE
//
// Prints "bytes=N seconds=S peak_growth_kb=K status=C content_type=T"; exits 1 on failure.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/peak_memory.h"
#include "outside/cli/command_line.h"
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
  std::string host, object_name, output_file;
  int port = 0;
  CLI::App app(
      "Downloads one object through the platform's HTTP session layer into a file and "
      "prints \"bytes=N seconds=S peak_growth_kb=K status=C content_type=T\".",
      "net-fetch");
  cli::UseHelpLayout(app);
  app.add_option("host", host, "the server's host name or address")->required();
  app.add_option("port", port, "its port")->required()->check(CLI::Range(1, 65535));
  app.add_option("object", object_name, "the object's path and query")->required();
  app.add_option("output", output_file, "the file to write")->required();
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  const char* const output_path = output_file.c_str();
  using namespace platform::net;
  auto session = InternetSession::Open("net-fetch");
  auto connection = session->Connect(host, port);
  if (!connection)
    return Fail(connection.error().text);
  auto request = connection->OpenRequest({"GET", object_name, "", {}});
  if (!request)
    return Fail(request.error().text);
  const std::unique_ptr<std::FILE, FileClose> output(std::fopen(output_path, "wb"));
  if (!output)
    return Fail(std::string("cannot write ") + output_path);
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
      return Fail(std::string("cannot write ") + output_path);
    total += *got;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("bytes=%zu seconds=%.3f peak_growth_kb=%ld status=%d content_type=%s\n", total,
              elapsed.count(), benchmarks::PeakResidentKb() - peak_before, request->status_code(),
              request->ContentType().value_or("").c_str());
  return 0;
}
