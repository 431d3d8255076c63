// premium-service: the premium imagery service stand-in as a program of its own. It prints
// "listening on ADDRESS:PORT" once it serves, and runs until interrupted or terminated.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/cli/command_line.h"
#include "outside/services/premium_service.h"
#include "outside/services/service_program.h"
#include "platform/net/ascii_text.h"

namespace {

// "ID=CREDITS" into the account and its credits; nothing when it is not that.
std::optional<std::pair<std::string, double>> ReadAccount(std::string_view text) {
  // The last '=' splits the text, so an ID may itself contain '='. A leading '=' means an empty ID
  // and is refused.
  const size_t equals = text.rfind('=');
  if (equals == std::string_view::npos || equals == 0)
    return std::nullopt;
  // For example "acct=12.5" gives account "acct" with 12.5 credits.
  const auto credits = platform::net::ReadNumber<double>(text.substr(equals + 1));
  if (!credits)
    return std::nullopt;
  return std::pair(std::string(text.substr(0, equals)), *credits);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_directory;
  std::string address = "127.0.0.1";
  int port = 0;
  std::vector<std::string> account_texts;
  services::PremiumFaults faults;
  CLI::App app(
      "The premium imagery service stand-in: the five SOAP operations, accounts with "
      "credits, JPEG images. Prints \"listening on ADDRESS:PORT\" once it serves and "
      "runs until interrupted or terminated.",
      "premium-service");
  cli::UseHelpLayout(app);
  app.add_option("--data-dir", data_directory, "directory of the account store (premium.sqlite)")
      ->required();
  app.add_option("--port", port, "port to listen on; 0 (the default) picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--address", address, "address to listen on (127.0.0.1)");
  app.add_option("--account", account_texts, "create the account or set its credits")
      ->type_name("ID=CREDITS")
      ->check(CLI::Validator(
          [](std::string& text) {
            // An empty string tells CLI11 that the value passes; any other text is the error
            // shown.
            return ReadAccount(text) ? std::string() : "\"" + text + "\" is not ID=CREDITS";
          },
          "ID=CREDITS"));
  // The refuse-connections switch has no option here, so the program always accepts connections.
  const std::string faults_group = "Faults, for tests of clients";
  app.add_option("--answer-delay-ms", faults.answer_delay_ms, "wait N ms before answering")
      ->check(CLI::Range(0, 3'600'000))
      ->group(faults_group);
  app.add_flag("--soap-fault", faults.soap_fault, "answer 500 with a SOAP fault")
      ->group(faults_group);
  app.add_flag("--require-login", faults.require_server_login, "answer 401")->group(faults_group);
  app.add_flag("--require-proxy-login", faults.require_proxy_login, "answer 407")
      ->group(faults_group);
  app.add_flag("--not-found", faults.not_found, "answer 404")->group(faults_group);
  app.add_flag("--malformed-xml", faults.malformed_xml, "answer 200 with half an envelope")
      ->group(faults_group);
  app.add_flag("--chunked", faults.chunked, "send answers with chunked transfer coding")
      ->group(faults_group);
  app.add_flag("--close-connections", faults.close_connections,
               "end every answer with Connection: close")
      ->group(faults_group);
  // Parse returns an exit code when the program should end at once, as after help or a bad option.
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  std::vector<std::pair<std::string, double>> accounts;
  // Each text already passed the validator, so ReadAccount yields a value here.
  for (const std::string& text : account_texts)
    accounts.push_back(*ReadAccount(text));

  // Created before the service starts, and waited on only once the service is listening.
  const services::StopSignals stop_signals;
  services::PremiumService service(data_directory);
  // errno may come from opening the store or from binding, since Start does both.
  if (!service.Start(address, port)) {
    std::cerr << "premium-service: cannot open " << data_directory << " or listen on " << address
              << ":" << port << ": " << std::strerror(errno) << "\n";
    return cli::kExitFailed;
  }
  // Accounts are written only after Start, because the store is opened by Start.
  for (const auto& [account, credits] : accounts) {
    if (!service.SetCredits(account, credits)) {
      std::cerr << "premium-service: cannot store the account " << account << "\n";
      return cli::kExitFailed;
    }
  }
  // Faults take effect after the accounts are stored.
  service.SetFaults(faults);
  // The port printed is the one bound, which matters when --port is 0. std::endl flushes, so a
  // parent reading the output sees the line at once.
  std::cout << "listening on " << address << ":" << service.port() << std::endl;
  stop_signals.Wait();
  // Stop wakes any delayed answers and joins the listener before the program exits.
  service.Stop();
  return cli::kExitOk;
}
