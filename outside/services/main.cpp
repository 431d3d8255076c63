// imagery-service: the imagery web service stand-in as a program of its own. It prints
// "listening on ADDRESS:PORT" once it serves, and runs until interrupted or terminated.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "outside/cli/command_line.h"
#include "outside/services/imagery_service.h"
#include "outside/services/service_program.h"

int main(int argc, char** argv) {
  std::string address = "127.0.0.1";
  int port = 0;
  int quality = services::kDefaultJpegQuality;
  // Options overwrite only the fault fields they name; the set is applied once, before Start.
  services::ServiceFaults faults;
  CLI::App app(
      "The imagery web service stand-in: WMS GetCapabilities and GetMap (JPEG map "
      "images) and capture dates on loopback. Prints \"listening on ADDRESS:PORT\" "
      "once it serves and runs until interrupted or terminated.",
      "imagery-service");
  cli::UseHelpLayout(app);
  // With 0, the bind picks a free port; the line printed after Start reports the real one from
  // service.port().
  app.add_option("--port", port, "port to listen on; 0 (the default) picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--address", address, "address to listen on (127.0.0.1)");
  app.add_option("--jpeg-quality", quality, "JPEG quality 1..100 (85)")->check(CLI::Range(1, 100));
  const std::string faults_group = "Faults, for tests of clients";
  // The range checks cap both delays at one hour.
  app.add_option("--answer-delay-ms", faults.answer_delay_ms, "wait N ms before answering")
      ->check(CLI::Range(0, 3'600'000))
      ->group(faults_group);
  app.add_option("--body-stall-ms", faults.body_stall_ms,
                 "stop for N ms a third of the way into each image")
      ->check(CLI::Range(0, 3'600'000))
      ->group(faults_group);
  app.add_flag("--drop-connections", faults.drop_connections, "close connections without answering")
      ->group(faults_group);
  app.add_flag("--truncate-bodies", faults.truncate_bodies,
               "send half of each image after announcing all of it")
      ->group(faults_group);
  // No option sets the user or password, so both login flags check the ServiceFaults defaults.
  app.add_flag("--require-login", faults.require_server_login,
               "answer 401 without basic credentials mapuser:secret")
      ->group(faults_group);
  app.add_flag("--require-proxy-login", faults.require_proxy_login,
               "answer 407 without proxy credentials mapuser:secret")
      ->group(faults_group);
  app.add_flag("--no-login-challenge", faults.omit_login_challenge,
               "send those 401 and 407 answers without their challenge")
      ->group(faults_group);
  app.add_option("--content-type", faults.image_content_type, "send images with this content type")
      ->group(faults_group);
  // When Parse returns a code, the program exits with it before anything starts.
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;

  // Created before the service, so it is in place before any of the service's threads exist.
  const services::StopSignals stop_signals;
  services::ImageryService service(quality);
  service.SetFaults(faults);
  if (!service.Start(address, port)) {
    std::cerr << "imagery-service: cannot listen on " << address << ":" << port << ": "
              << std::strerror(errno) << "\n";
    return cli::kExitFailed;
  }
  // std::endl flushes, so a process reading the output sees the line as soon as the service
  // serves.
  std::cout << "listening on " << address << ":" << service.port() << std::endl;
  // Blocks until a stop signal arrives; Stop then ends the listener before the service is
  // destroyed.
  stop_signals.Wait();
  service.Stop();
  return cli::kExitOk;
}
