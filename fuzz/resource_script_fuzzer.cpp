// Feeds arbitrary text to the resource script reader: it must give a script or say which line
// is wrong, never both, never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto result = platform::ui::ParseResourceScript(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.script.has_value() == !result.error.empty())
    std::abort();
  return 0;
}
