// imagery-service: the imagery web service stand-in as a program of its own. It prints
// "listening on ADDRESS:PORT" once it serves, and runs until interrupted or terminated.
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "outside/services/imagery_service.h"
#include "outside/services/service_program.h"

namespace {

using services::kExitFailed;
using services::kExitOk;
using services::kExitUsage;
using services::ParseNumberOption;

void PrintUsage(std::ostream& out) {
  out << "usage: imagery-service [--port N] [--address A] [--jpeg-quality Q] [faults]\n"
         "  --port N              port to listen on; 0 (the default) picks a free one\n"
         "  --address A           address to listen on (127.0.0.1)\n"
         "  --jpeg-quality Q      JPEG quality 1..100 (85)\n"
         "faults, for tests of clients:\n"
         "  --answer-delay-ms N   wait N ms before answering\n"
         "  --body-stall-ms N     stop for N ms a third of the way into each image\n"
         "  --drop-connections    close connections without answering\n"
         "  --truncate-bodies     send half of each image after announcing all of it\n"
         "  --require-login       answer 401 without basic credentials mapuser:secret\n"
         "  --require-proxy-login answer 407 without proxy credentials mapuser:secret\n"
         "  --no-login-challenge  send those 401 and 407 answers without their challenge\n"
         "  --content-type TYPE   send images with this content type\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string address = "127.0.0.1";
  int port = 0;
  int quality = services::kDefaultJpegQuality;
  services::ServiceFaults faults;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      PrintUsage(std::cout);
      return kExitOk;
    }
    bool ok = true;
    if (option == "--drop-connections") {
      faults.drop_connections = true;
    } else if (option == "--truncate-bodies") {
      faults.truncate_bodies = true;
    } else if (option == "--require-login") {
      faults.require_server_login = true;
    } else if (option == "--require-proxy-login") {
      faults.require_proxy_login = true;
    } else if (option == "--no-login-challenge") {
      faults.omit_login_challenge = true;
    } else if (i + 1 >= argc) {
      ok = false;
    } else {
      const std::string_view value = argv[++i];
      if (option == "--port")
        ok = ParseNumberOption(value, 0, 65535, port);
      else if (option == "--address")
        address = value;
      else if (option == "--jpeg-quality")
        ok = ParseNumberOption(value, 1, 100, quality);
      else if (option == "--answer-delay-ms")
        ok = ParseNumberOption(value, 0, 3'600'000, faults.answer_delay_ms);
      else if (option == "--body-stall-ms")
        ok = ParseNumberOption(value, 0, 3'600'000, faults.body_stall_ms);
      else if (option == "--content-type")
        faults.image_content_type = value;
      else
        ok = false;
    }
    if (!ok) {
      std::cerr << "imagery-service: bad option " << option << "\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
  }

  const services::StopSignals stop_signals;
  services::ImageryService service(quality);
  service.SetFaults(faults);
  if (!service.Start(address, port)) {
    std::cerr << "imagery-service: cannot listen on " << address << ":" << port << ": "
              << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  std::cout << "listening on " << address << ":" << service.port() << std::endl;
  stop_signals.Wait();
  service.Stop();
  return kExitOk;
}
