// The control's window and its bars: a bar of class "AfxControlBar70" holding the toolbar
// "Standard" (class "ToolbarWindow32") with its buttons, laid out from the toolbar layout that
// the user's registry keeps for the engine's version.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace engine {

struct ControlSettings;

// Makes the control's window as a child of 'parent'; 0 when it cannot be made. The window
// answers the mouse for the control (it must not outlive 'control').
PLATFORM_HWND CreateControlWindow(ControlSettings& control, PLATFORM_HWND parent, int x, int y,
                                  int width, int height, uint32_t style, uint32_t id);

// Lays the bars out again from the registry: the Standard toolbar is there unless the layout
// key "HKEY_CURRENT_USER\Software\Microsoft\MapPoint\<version>.0\ToolBars-Summary" exists and
// none of its bars "ToolBars-Bar0" to "ToolBars-Bar<Bars - 1>" has the toolbar's BarID 0x1392.
void LayOutBars(PLATFORM_HWND control_window, int32_t version);

}  // namespace engine
