/*
 * Probes the imagery service after a network failure and prints one line on standard error saying
 * what happened. The host and port come from the library's stored System settings. An empty host
 * setting falls back to a built-in name, and the port comes from the leading digits of its
 * setting. When the environment's connect-to table sends the target elsewhere, the line names both
 * places. The probe connects once with a five-second limit and distinguishes success, an
 * unresolved name, a refusal, a timeout and any other error.
 */
#include "outside/host/service_diagnosis.h"

#include <cctype>
#include <iostream>
#include <string>

#include "platform/net/connect_to.h"
#include "platform/net/socket_connect.h"
#include "skyplate.h"

namespace host {
namespace {

// The names Skyplate uses when its settings name none.
constexpr char kBuiltInImageryHost[] = "imagery.skyplate.localhost";
constexpr int kDefaultPort = 80;
constexpr uint32_t kProbeTimeoutMs = 5000;

std::string Setting(const HostSession& session, const char* name) {
  // The buffer starts zeroed, so a setting the call does not fill reads back as an empty string.
  char value[512] = {};
  RequireExport<decltype(AL_GetLocalMachineRegString)>(
      session.libraries().skyplate, "AL_GetLocalMachineRegString")("System", name, value);
  return value;
}

// The leading digits of the port setting, as Skyplate reads it.
int PortOf(const std::string& setting) {
  int port = 0;
  for (const char c : setting) {
    // Reading stops at the first non-digit, or once the value passes 65535, so long digit strings
    // cannot overflow. For example, "8080x" gives 8080. Both "70000" and "700000" end above the
    // range and fall back to 80, as do "0" and "abc".
    if (!std::isdigit(static_cast<unsigned char>(c)) || port > 65535)
      break;
    port = port * 10 + (c - '0');
  }
  return port > 0 && port <= 65535 ? port : kDefaultPort;
}

}  // namespace

void DiagnoseImageryService(const HostSession& session) {
  namespace net = platform::net;
  const std::string host_setting = Setting(session, "TerraServerHTTP");
  const net::Endpoint target{host_setting.empty() ? kBuiltInImageryHost : host_setting,
                             PortOf(Setting(session, "TerraServerHTTPPort"))};
  std::string where = target.host + " port " + std::to_string(target.port);
  if (const auto table = net::ConnectToTableFromEnvironment(); table.ok()) {
    const net::Endpoint mapped = net::MapEndpoint(*table, target);
    // The endpoint types are compared only through operator==, hence the negated form.
    if (!(mapped == target))
      where += " (connect-to " + mapped.host + ":" + std::to_string(mapped.port) + ")";
  }
  const auto connection = net::ConnectFirstHop(target, std::nullopt, kProbeTimeoutMs);
  // A connection that succeeds shows the host and port can be reached, so the earlier failure is
  // put down to the service itself.
  if (connection.ok()) {
    std::cerr << "gishost: " << where
              << " accepts connections: the service itself failed the request\n";
    return;
  }
  switch (connection.error().code) {
    case net::kErrorNameNotResolved:
      std::cerr << "gishost: could not resolve host " << target.host << "\n";
      break;
    case net::kErrorCannotConnect:
      std::cerr << "gishost: failed to connect to " << where << ": connection refused\n";
      break;
    case net::kErrorTimeout:
      std::cerr << "gishost: failed to connect to " << where << ": timed out after "
                << kProbeTimeoutMs << " ms\n";
      break;
    // Any other error prints the network layer's own text for it.
    default:
      std::cerr << "gishost: failed to connect to " << where << ": " << connection.error().text
                << "\n";
  }
}

}  // namespace host
