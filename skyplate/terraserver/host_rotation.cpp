/*
 * Picks the map service host from the failed-request counter. After 3 or 7 failures it is the
 * configured host; after 1, 2, 4, 5 or 6 failures it is the built-in host. At 0 the host that
 * answered last stays.
 */
#include "skyplate/terraserver/host_rotation.h"

namespace skyplate {
namespace {

constexpr int32_t kRotationEntries = 4;
constexpr int32_t kConfiguredHostEntry = 3;

}  // namespace

const std::string& ChooseMapServiceHost(ModuleValues& values) {
  const int32_t failures = values.failed_request_counter;
  if (failures > 0) {
    values.current_map_service_host = failures % kRotationEntries == kConfiguredHostEntry
                                          ? values.map_service_host_setting
                                          : std::string(kBuiltInMapServiceHost);
  }
  return values.current_map_service_host;
}

}  // namespace skyplate
