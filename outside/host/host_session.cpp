/*
 * Builds one run's working state in a fixed order. The prefix comes first, then optional
 * in-process services with a provisioned account and connect-to entries aimed at them. Next the
 * product libraries load, the windows are checked and the splash export is called. Every failure
 * throws, so a constructed HostSession has all of these.
 */
#include "outside/host/host_session.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "outside/services/imagery_service.h"
#include "outside/services/premium_service.h"
#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "platform/registry/registry.h"
#include "skyplate.h"

namespace host {
namespace {

// The name Skyplate asks for map images and capture dates unless the settings name another.
constexpr char kImageryHost[] = "imagery.skyplate.localhost";
// The first of Skyplate's built-in premium endpoints.
constexpr char kPremiumHost[] = "piws1.skyplate.localhost";
// The account an embedded premium service is provisioned with, unless one is configured.
constexpr char kDemoAccount[] = "GISHOST-DEMO";
constexpr double kDemoCredits = 25.0;
constexpr char kAccountKey[] = "SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium";

// The configured premium account, or nothing.
std::string ConfiguredAccount() {
  namespace registry = platform::registry;
  registry::Hkey key = 0;
  if (registry::OpenKey(registry::kLocalMachine, kAccountKey, registry::kKeyRead, &key) != 0)
    return "";
  // One byte is held back from size so the buffer always ends in a zero; any open or read failure
  // gives "", which the caller treats as no account.
  char value[64] = {};
  uint32_t size = sizeof value - 1;
  uint32_t type = 0;
  const bool read =
      registry::QueryValue(key, "AccountID", &type, reinterpret_cast<uint8_t*>(value), &size) == 0;
  registry::CloseKey(key);
  return read ? std::string(value) : "";
}

// Writes the account setting that Skyplate reads; false when the registry refuses.
bool ConfigureAccount(const std::string& account) {
  namespace registry = platform::registry;
  registry::Hkey key = 0;
  if (registry::CreateKey(registry::kLocalMachine, kAccountKey, registry::kKeyWrite, &key,
                          nullptr) != 0)
    return false;
  // The length counts the terminating zero, as a registry string value stores it.
  const bool written = registry::SetValue(key, "AccountID", registry::kString,
                                          reinterpret_cast<const uint8_t*>(account.c_str()),
                                          static_cast<uint32_t>(account.size() + 1)) == 0;
  registry::CloseKey(key);
  return written;
}

// Puts entries in front of the connect-to table, so they win over what the environment had.
void PrependConnectTo(const std::string& entries) {
  const auto existing = platform::GetEnvironmentValue("PLATFORM_CONNECT_TO");
  // An unset or empty variable is replaced outright, so no stray comma is left.
  platform::SetEnvironmentValue(
      "PLATFORM_CONNECT_TO", existing && !existing->empty() ? entries + "," + *existing : entries);
}

}  // namespace

struct HostSession::Services {
  explicit Services(const std::string& premium_data) : premium(premium_data) {}
  services::ImageryService imagery;
  services::PremiumService premium;
};

std::string LibraryDirectory() {
  // /proc/self/exe links to this running program; read_symlink throws when it cannot be read.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/../lib/";
}

HostSession::HostSession(const SessionChoice& choice) {
  // The old prefix is removed with errors ignored, and PLATFORM_PREFIX is set before
  // EnsurePrefixDirectory so that call makes it again.
  if (!choice.fresh_prefix.empty()) {
    std::error_code error;
    std::filesystem::remove_all(choice.fresh_prefix, error);
    platform::SetEnvironmentValue("PLATFORM_PREFIX", choice.fresh_prefix);
  }
  if (!platform::EnsurePrefixDirectory())
    throw std::runtime_error("cannot make the prefix " + platform::PrefixDirectory());
  description_ = "prefix " + platform::PrefixDirectory();

  if (choice.embedded_services) {
    const std::string premium_data = platform::PrefixDirectory() + "/premium-service";
    std::error_code error;
    std::filesystem::create_directories(premium_data, error);
    services_ = std::make_unique<Services>(premium_data);
    if (!services_->imagery.Start())
      throw std::runtime_error("cannot start the embedded imagery service");
    if (!services_->premium.Start())
      throw std::runtime_error("cannot start the embedded premium service");
    std::string account = ConfiguredAccount();
    if (account.empty()) {
      account = kDemoAccount;
      if (!ConfigureAccount(account))
        throw std::runtime_error("cannot write the premium account setting");
    }
    // A negative balance gets the account kDemoCredits; an account that has a balance keeps it.
    if (services_->premium.Credits(account) < 0 &&
        !services_->premium.SetCredits(account, kDemoCredits))
      throw std::runtime_error("cannot provision the premium account " + account);
    const std::string imagery_port = std::to_string(services_->imagery.port());
    const std::string premium_port = std::to_string(services_->premium.port());
    PrependConnectTo(std::string(kImageryHost) + ":80:127.0.0.1:" + imagery_port + "," +
                     kPremiumHost + ":80:127.0.0.1:" + premium_port);
    description_ += "; embedded imagery service on 127.0.0.1:" + imagery_port +
                    ", premium service on 127.0.0.1:" + premium_port + " (account " + account + ")";
  } else {
    description_ += "; services as the settings name them";
  }
  // windows_ was already made by its default constructor (1024 by 768) before this body ran; it is
  // only checked here, after the libraries load.
  libraries_ = LoadProductLibraries(LibraryDirectory());
  if (!windows_.ok())
    throw std::runtime_error("cannot create the GIS's windows");
  RequireExport<decltype(AL_ShowSplashScreen)>(libraries_.skyplate,
                                               "AL_ShowSplashScreen")(windows_.frame());
}

// Defined here, where Services is complete, as unique_ptr requires; members go in reverse order,
// so windows and libraries go before the services.
HostSession::~HostSession() = default;

}  // namespace host
