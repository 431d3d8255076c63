/*
 * Builds Routewell's module resources once, on first use, from the library's resource archive and
 * its "routewell.rc" script.
 */
#include "routewell/resources.h"

#include "platform/base/resource_archive.h"

namespace routewell {

const platform::ResourceArchive& RoutewellResourceFiles();

const platform::ui::ModuleResources& Resources() {
  static const platform::ui::ModuleResources resources(RoutewellResourceFiles(), "routewell.rc");
  return resources;
}

}  // namespace routewell
