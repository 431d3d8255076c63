// The system's message icons (information, warning, error, question), drawn 32 by 32 pixels in
// the classic look.
#pragma once

#include "platform/gfx/device_context.h"
#include "platform/gfx/text_layout.h"

namespace platform::ui {

enum class SystemIcon { kInformation, kWarning, kError, kQuestion };

// Draws an icon with its top-left corner at (x, y).
void DrawSystemIcon(gfx::DeviceContext& dc, int x, int y, SystemIcon icon);

}  // namespace platform::ui
