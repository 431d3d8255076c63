// Skyplate's own resources: dialog templates, strings, pictures and the progress clip.
#pragma once

#include "platform/ui/module_resources.h"

namespace skyplate {

const platform::ui::ModuleResources& Resources();

}  // namespace skyplate
