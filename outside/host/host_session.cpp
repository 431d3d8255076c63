#include "outside/host/host_session.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "outside/services/imagery_service.h"
#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "skyplate.h"

namespace host {
namespace {

// The name Skyplate asks for map images and capture dates unless the settings name another.
constexpr char kImageryHost[] = "imagery.skyplate.localhost";

// Puts entries in front of the connect-to table, so they win over what the environment had.
void PrependConnectTo(const std::string& entries) {
  const auto existing = platform::GetEnvironmentValue("PLATFORM_CONNECT_TO");
  platform::SetEnvironmentValue(
      "PLATFORM_CONNECT_TO", existing && !existing->empty() ? entries + "," + *existing : entries);
}

}  // namespace

struct HostSession::Services {
  services::ImageryService imagery;
};

std::string LibraryDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/../lib/";
}

HostSession::HostSession(const SessionChoice& choice) {
  if (!choice.fresh_prefix.empty()) {
    std::error_code error;
    std::filesystem::remove_all(choice.fresh_prefix, error);
    platform::SetEnvironmentValue("PLATFORM_PREFIX", choice.fresh_prefix);
  }
  if (!platform::EnsurePrefixDirectory())
    throw std::runtime_error("cannot make the prefix " + platform::PrefixDirectory());
  description_ = "prefix " + platform::PrefixDirectory();

  if (choice.embedded_services) {
    services_ = std::make_unique<Services>();
    if (!services_->imagery.Start())
      throw std::runtime_error("cannot start the embedded imagery service");
    const std::string port = std::to_string(services_->imagery.port());
    PrependConnectTo(std::string(kImageryHost) + ":80:127.0.0.1:" + port);
    description_ += "; embedded imagery service on 127.0.0.1:" + port;
  } else {
    description_ += "; services as the settings name them";
  }
  libraries_ = LoadProductLibraries(LibraryDirectory());
  if (!windows_.ok())
    throw std::runtime_error("cannot create the GIS's windows");
  RequireExport<decltype(AL_ShowSplashScreen)>(libraries_.skyplate, "AL_ShowSplashScreen")(
      windows_.frame());
}

HostSession::~HostSession() = default;

}  // namespace host
