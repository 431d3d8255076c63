/*
 * Builds the premium service's endpoint list once. InitPremiumEndpoints reads ten numbered machine
 * settings. BuildPremiumEndpointList turns each non-empty setting into a URL and then appends the
 * built-in hosts. Append caps both the number of URLs and each URL's length.
 */
#include "skyplate/premium/premium_endpoints.h"

#include <cstdio>

#include "common/settings.h"

namespace skyplate {
namespace {

std::string HostUrl(const std::string& host) {
  return "http://" + host + "/wsaerolithpiws/PremiumImageryService.asmx";
}

void Append(std::vector<std::string>& urls, std::string url) {
  // Both limits are checked for each URL, so an overlong URL is dropped without taking a slot.
  // Once ten are in, every later URL is lost, built-in hosts included.
  if (urls.size() < kMaxPremiumEndpoints && url.size() <= kMaxPremiumEndpointUrlLength)
    urls.push_back(std::move(url));
}

}  // namespace

std::vector<std::string> BuildPremiumEndpointList(
    const std::array<std::string, kMaxPremiumEndpoints>& settings) {
  std::vector<std::string> urls;
  for (const std::string& value : settings) {
    if (value.empty())
      continue;
    Append(urls, value.starts_with("http:") ? value : HostUrl(value));
  }
  for (const char* host : kBuiltInPremiumHosts)
    Append(urls, HostUrl(host));
  return urls;
}

void InitPremiumEndpoints(const platform::CWinApp& app, PremiumEndpoints& endpoints) {
  std::array<std::string, kMaxPremiumEndpoints> settings;
  for (size_t i = 0; i < settings.size(); ++i) {
    char name[32];
    // The setting names end in the slot number, 0 to 9.
    std::snprintf(name, sizeof name, "AerolithPIWSHTTP%d", static_cast<int>(i));
    settings[i] = common::MachineSetting(app, "System", name);
  }
  endpoints.urls = BuildPremiumEndpointList(settings);
  // Resetting to 0 makes the first attempt use the head of the new list.
  endpoints.current_index = 0;
}

}  // namespace skyplate
