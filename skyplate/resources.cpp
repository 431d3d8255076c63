/*
 * Builds Skyplate's module resources once, on the first call, from its resource files and
 * skyplate.rc, and returns that same object on every call.
 */
#include "skyplate/resources.h"

#include "platform/base/resource_archive.h"

namespace skyplate {

const platform::ResourceArchive& SkyplateResourceFiles();

const platform::ui::ModuleResources& Resources() {
  static const platform::ui::ModuleResources resources(SkyplateResourceFiles(), "skyplate.rc");
  return resources;
}

}  // namespace skyplate
