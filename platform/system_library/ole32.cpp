// The component library under the name the libraries load it by ("ole32.dll", found as
// libole32.so beside libplatform.so): new random GUIDs.
#include <uuid/uuid.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t kSOk = 0;
constexpr int32_t kEInvalidArgument = static_cast<int32_t>(0x80070057u);

}  // namespace

extern "C" {

// Fills the 16 bytes at 'guid' with a new random GUID.
__attribute__((visibility("default"))) int32_t CoCreateGuid(unsigned char* guid) {
  if (guid == nullptr)
    return kEInvalidArgument;
  uuid_t made;
  uuid_generate_random(made);
  std::memcpy(guid, made, sizeof made);
  return kSOk;
}

}  // extern "C"
