// Routewell's own resources: dialog templates, strings and pictures.
#pragma once

#include "platform/ui/module_resources.h"

namespace routewell {

const platform::ui::ModuleResources& Resources();

}  // namespace routewell
