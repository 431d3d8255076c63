// Dragging a stop of the route with the mouse in the control's window: pressing the left button
// on a stop's symbol or just beside it picks the stop up, moving carries it, and releasing puts
// it down on the nearest road.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace engine {

struct ControlSettings;

// Handles a mouse message of the control's window; false for messages it leaves alone.
bool HandleStopDrag(ControlSettings& control, PLATFORM_HWND window, unsigned message,
                    intptr_t lparam);

}  // namespace engine
