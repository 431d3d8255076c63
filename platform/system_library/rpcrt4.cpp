// The system RPC library under the name the libraries load it by ("rpcrt4.dll", found as
// librpcrt4.so beside libplatform.so): sequential UUIDs from libuuid's time-based generator.
#include <uuid/uuid.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t kRpcOk = 0;
constexpr int32_t kRpcUuidLocalOnly = 1824;  // made without a network address of this machine
constexpr int32_t kRpcInvalidArgument = 87;

}  // namespace

extern "C" {

// Fills the 16 bytes at 'uuid' with a time-based UUID; its last six bytes name this machine.
__attribute__((visibility("default"))) int32_t UuidCreateSequential(unsigned char* uuid) {
  if (uuid == nullptr)
    return kRpcInvalidArgument;
  uuid_t made;
  const int safe = uuid_generate_time_safe(made);
  std::memcpy(uuid, made, sizeof made);
  return safe == 0 ? kRpcOk : kRpcUuidLocalOnly;
}

}  // extern "C"
