// Tests on Windows share the prefix's one registry: a key that a test touches is deleted with
// everything below it before the test and again after it.
#pragma once

#include <string>

#include "platform/registry/registry.h"

namespace windows_test {

class RegistryKeyCleanup {
 public:
  RegistryKeyCleanup(platform::registry::Hkey root, std::string subkey)
      : root_(root), subkey_(std::move(subkey)) {
    platform::registry::DeleteKey(root_, subkey_);
  }
  RegistryKeyCleanup(const RegistryKeyCleanup&) = delete;
  RegistryKeyCleanup& operator=(const RegistryKeyCleanup&) = delete;
  ~RegistryKeyCleanup() { platform::registry::DeleteKey(root_, subkey_); }

 private:
  platform::registry::Hkey root_;
  std::string subkey_;
};

}  // namespace windows_test
