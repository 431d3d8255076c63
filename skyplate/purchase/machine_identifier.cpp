/*
 * Makes the machine identifier by trying the RPC runtime's sequential UUID maker first and falling
 * back to the COM GUID maker, then formats bytes 10 to 15 of the UUID that was made.
 */
#include "skyplate/purchase/machine_identifier.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/library.h"

namespace skyplate {
namespace {

using UuidMaker = int32_t(unsigned char* uuid);

constexpr int32_t kRpcUuidLocalOnly = 1824;  // still a good UUID, made without a network address

std::optional<std::string> LastSixBytes(const unsigned char (&uuid)[16]) {
  // Twelve hexadecimal digits plus the terminator fill the 13 bytes exactly.
  char digits[13];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X%02X%02X", uuid[10], uuid[11], uuid[12],
                uuid[13], uuid[14], uuid[15]);
  return digits;
}

}  // namespace

std::optional<std::string> GetMachineIdentifier() {
  unsigned char uuid[16] = {};
  const platform::Library rpc = platform::Library::LoadSystem("rpcrt4.dll");
  if (auto* make = rpc.Find<UuidMaker>("UuidCreateSequential")) {
    const int32_t status = make(uuid);
    // Any other status gives nothing without trying the GUID maker; only a missing function falls
    // through to it.
    return status == 0 || status == kRpcUuidLocalOnly ? LastSixBytes(uuid) : std::nullopt;
  }
  const platform::Library ole = platform::Library::LoadSystem("ole32.dll");
  if (auto* make = ole.Find<UuidMaker>("CoCreateGuid"))
    return make(uuid) == 0 ? LastSixBytes(uuid) : std::nullopt;
  return std::nullopt;
}

}  // namespace skyplate
