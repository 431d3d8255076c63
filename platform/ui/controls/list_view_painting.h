// How a list view looks in its report view: the header of raised column buttons, then one row
// per item with its check box, label and cells, the selection highlighted (internal).
#pragma once

#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/list_view_state.h"
#include "platform_types.h"

namespace platform::ui {

void PaintListView(PLATFORM_HWND window, const ControlPaint& paint, const ListViewState& state);

}  // namespace platform::ui
