// The registry: three hives (classes root, current user, local machine) reached through key
// handles, with the original platform's calls and result codes.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/registry/registry_types.h"

namespace platform::registry {

// Opens an existing key below 'parent' ("" opens the same key again). kFileNotFound when it
// does not exist. The handle carries 'access'; calls that need a right it lacks fail with
// kAccessDenied.
Status OpenKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result);

// Opens a key, making it and any missing keys on its path; 'created' (optional) says whether
// the key itself was made. A name with a line break is refused (kInvalidParameter).
Status CreateKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result,
                 bool* created = nullptr);

// Reads a value. With 'data' null only the type and size are reported. When 'size' is smaller
// than the value, nothing is copied, *size becomes the needed size and the result is kMoreData.
// kFileNotFound when the value (or the key) does not exist.
Status QueryValue(Hkey key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* size);

// Sets a value to the given bytes; for kString the bytes include the terminating zero. A value
// name with a line break is refused (kInvalidParameter).
Status SetValue(Hkey key, std::string_view name, uint32_t type, const uint8_t* data, uint32_t size);

Status DeleteValue(Hkey key, std::string_view name);

// Deletes a key below 'parent' together with everything below it.
Status DeleteKey(Hkey parent, std::string_view subkey);

// Closes a handle: kSuccess, or kInvalidHandle for a handle that is not open.
Status CloseKey(Hkey key);

// An open key, closed when dropped.
class ScopedKey {
 public:
  ScopedKey() = default;
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
  ~ScopedKey() { Close(); }

  Hkey* out() { return &key_; }
  Hkey get() const { return key_; }
  // Closes now and returns the result of closing (kInvalidHandle when nothing was open).
  Status Close() { return CloseKey(std::exchange(key_, 0)); }

 private:
  Hkey key_ = 0;
};

}  // namespace platform::registry
