// The three product libraries as the host loads them: by path, with exports found by name.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/library.h"

namespace host {

struct ProductLibraries {
  platform::Library skyplate;
  platform::Library routewell;
  platform::Library skyplateres;
};

// Loads the libraries from 'directory' (with a trailing separator); throws with the loader's
// reason when one cannot be loaded.
ProductLibraries LoadProductLibraries(const std::string& directory);

// The export of that name; throws when the library lacks it.
template <typename Function>
Function* RequireExport(const platform::Library& library, const char* name) {
  auto* function = library.Find<Function>(name);
  if (function == nullptr)
    throw std::runtime_error(std::string("missing export ") + name);
  return function;
}

}  // namespace host
