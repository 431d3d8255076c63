// How an edit control looks: its text on the field colour, the selection highlighted and the
// caret while it has the focus (internal).
#pragma once

#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/edit_state.h"
#include "platform_types.h"

namespace platform::ui {

void PaintEdit(PLATFORM_HWND window, const ControlPaint& paint, const EditState& state);

}  // namespace platform::ui
