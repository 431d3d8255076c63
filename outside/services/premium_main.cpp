// premium-service: the premium imagery service stand-in as a program of its own. It prints
// "listening on ADDRESS:PORT" once it serves, and runs until interrupted or terminated.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/services/premium_service.h"
#include "outside/services/service_program.h"
#include "platform/net/ascii_text.h"

namespace {

using services::kExitFailed;
using services::kExitOk;
using services::kExitUsage;

void PrintUsage(std::ostream& out) {
  out << "usage: premium-service --data-dir DIR [--port N] [--address A]\n"
         "                       [--account ID=CREDITS]... [faults]\n"
         "  --data-dir DIR        directory of the account store (premium.sqlite)\n"
         "  --port N              port to listen on; 0 (the default) picks a free one\n"
         "  --address A           address to listen on (127.0.0.1)\n"
         "  --account ID=CREDITS  create the account or set its credits\n"
         "faults, for tests of clients:\n"
         "  --answer-delay-ms N   wait N ms before answering\n"
         "  --soap-fault          answer 500 with a SOAP fault\n"
         "  --require-login       answer 401\n"
         "  --require-proxy-login answer 407\n"
         "  --not-found           answer 404\n"
         "  --malformed-xml       answer 200 with half an envelope\n"
         "  --chunked             send answers with chunked transfer coding\n"
         "  --close-connections   end every answer with Connection: close\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_directory;
  std::string address = "127.0.0.1";
  int port = 0;
  std::vector<std::pair<std::string, double>> accounts;
  services::PremiumFaults faults;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      PrintUsage(std::cout);
      return kExitOk;
    }
    bool ok = true;
    if (option == "--soap-fault") {
      faults.soap_fault = true;
    } else if (option == "--require-login") {
      faults.require_server_login = true;
    } else if (option == "--require-proxy-login") {
      faults.require_proxy_login = true;
    } else if (option == "--not-found") {
      faults.not_found = true;
    } else if (option == "--malformed-xml") {
      faults.malformed_xml = true;
    } else if (option == "--chunked") {
      faults.chunked = true;
    } else if (option == "--close-connections") {
      faults.close_connections = true;
    } else if (i + 1 >= argc) {
      ok = false;
    } else {
      const std::string_view value = argv[++i];
      if (option == "--data-dir") {
        data_directory = value;
      } else if (option == "--address") {
        address = value;
      } else if (option == "--port") {
        ok = services::ParseNumberOption(value, 0, 65535, port);
      } else if (option == "--answer-delay-ms") {
        ok = services::ParseNumberOption(value, 0, 3'600'000, faults.answer_delay_ms);
      } else if (option == "--account") {
        const size_t equals = value.rfind('=');
        const auto credits = equals == std::string_view::npos
                                 ? std::nullopt
                                 : platform::net::ReadNumber<double>(value.substr(equals + 1));
        ok = credits.has_value() && equals > 0;
        if (ok)
          accounts.emplace_back(std::string(value.substr(0, equals)), *credits);
      } else {
        ok = false;
      }
    }
    if (!ok) {
      std::cerr << "premium-service: bad option " << option << "\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
  }
  if (data_directory.empty()) {
    std::cerr << "premium-service: --data-dir is required\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }

  const services::StopSignals stop_signals;
  services::PremiumService service(data_directory);
  if (!service.Start(address, port)) {
    std::cerr << "premium-service: cannot open " << data_directory << " or listen on " << address
              << ":" << port << ": " << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  for (const auto& [account, credits] : accounts) {
    if (!service.SetCredits(account, credits)) {
      std::cerr << "premium-service: cannot store the account " << account << "\n";
      return kExitFailed;
    }
  }
  service.SetFaults(faults);
  std::cout << "listening on " << address << ":" << service.port() << std::endl;
  stop_signals.Wait();
  service.Stop();
  return kExitOk;
}
