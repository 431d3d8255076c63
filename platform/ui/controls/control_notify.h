// How a control tells its parent what happened: WM_COMMAND notifications of the classic
// controls and WM_NOTIFY ones of the common controls (internal).
#pragma once

#include <cstdint>

#include "platform/ui/controls/notify_header.h"
#include "platform_types.h"

namespace platform::ui {

// Sends WM_COMMAND(MAKEWPARAM(identifier, code), control) to the control's parent.
void NotifyParent(PLATFORM_HWND control, unsigned code);

// Fills in the header's sender (window and identifier), sends WM_NOTIFY(identifier, &header) to
// the control's parent and returns its answer (0 without a parent).
intptr_t SendNotify(PLATFORM_HWND control, NmHdr& header);

}  // namespace platform::ui
