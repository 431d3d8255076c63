// The host-window size helpers that both libraries export.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace common {

// Writes a window's client height to 'height' and width to 'width' (0 and 0 for a handle that
// is not a window). Null outputs are skipped.
void GetWindowSize(PLATFORM_HWND window, int32_t* height, int32_t* width);

// The client size of the frame's "MDIClient" child (-1 and -1 without one), the caption button
// height and the sizable frame width; returns the frame width.
int32_t GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                                   int32_t* caption_button_height, int32_t* frame_width);

}  // namespace common
