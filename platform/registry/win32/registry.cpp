// The registry on Windows: the system's own, through advapi32. Handles and result codes are the
// system's, which the platform's numbers were taken from.
#include "platform/registry/registry.h"

#include "platform/base/win32/windows_api.h"

#include <string>

namespace platform::registry {
namespace {

// The predefined keys are negative 32-bit numbers that 64-bit Windows widens with their sign.
HKEY ToHkey(Hkey key) {
  // The predefined keys are cast to a signed 32-bit number first, so they keep their sign when
  // widened. Example: kCurrentUser 0x80000001 becomes 0xFFFFFFFF80000001 on 64-bit Windows.
  // Widening it unsigned would give 0x0000000080000001 instead.
  return reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<int32_t>(key)));
}

// Keeps the low 32 bits of the system's handle, so a sign-widened predefined key maps back to its
// platform number, as 0xFFFFFFFF80000001 does to 0x80000001.
Hkey FromHkey(HKEY key) {
  return static_cast<Hkey>(reinterpret_cast<uintptr_t>(key));
}

}  // namespace

// On failure *result is set to 0, so a caller never keeps a stale handle. The status is the
// system's code, returned unchanged.
Status OpenKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result) {
  HKEY opened = nullptr;
  const Status status =
      RegOpenKeyExA(ToHkey(parent), std::string(subkey).c_str(), 0, access, &opened);
  *result = status == kSuccess ? FromHkey(opened) : 0;
  return status;
}

Status CreateKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result,
                 bool* created) {
  // Refuses names with line breaks here too, so Windows gives the same result as the other
  // targets.
  if (CarriesLineBreak(subkey))
    return kInvalidParameter;
  HKEY opened = nullptr;
  DWORD disposition = 0;
  const Status status =
      RegCreateKeyExA(ToHkey(parent), std::string(subkey).c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, access, nullptr, &opened, &disposition);
  *result = status == kSuccess ? FromHkey(opened) : 0;
  // 'created' may be null. It is true only when the system reports a new key, and false when an
  // existing key was opened or the call failed.
  if (created != nullptr)
    *created = status == kSuccess && disposition == REG_CREATED_NEW_KEY;
  return status;
}

Status QueryValue(Hkey key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* size) {
  DWORD value_type = 0;
  // The caller's buffer capacity goes in through value_size. When the system answers kMoreData,
  // the size it needs comes back the same way. Both type and size are written back even when the
  // call fails.
  DWORD value_size = size != nullptr ? *size : 0;
  const Status status =
      RegQueryValueExA(ToHkey(key), std::string(name).c_str(), nullptr, &value_type, data,
                       size != nullptr ? &value_size : nullptr);
  if (type != nullptr)
    *type = value_type;
  if (size != nullptr)
    *size = value_size;
  return status;
}

Status SetValue(Hkey key, std::string_view name, uint32_t type, const uint8_t* data,
                uint32_t size) {
  if (CarriesLineBreak(name))
    return kInvalidParameter;
  return RegSetValueExA(ToHkey(key), std::string(name).c_str(), 0, type, data, size);
}

Status DeleteValue(Hkey key, std::string_view name) {
  return RegDeleteValueA(ToHkey(key), std::string(name).c_str());
}

Status DeleteKey(Hkey parent, std::string_view subkey) {
  // RegDeleteTreeA removes the subkey together with all its subkeys and values.
  return RegDeleteTreeA(ToHkey(parent), std::string(subkey).c_str());
}

Status CloseKey(Hkey key) {
  return RegCloseKey(ToHkey(key));
}

}  // namespace platform::registry
