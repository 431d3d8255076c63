// What needs painting, as the message loop and window placement see it (internal).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/message_filter.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// WM_PAINT for a visible window of the thread that needs painting and that the filter accepts,
// parents before their children; the window stays invalid until it is validated.
std::optional<Msg> FindPaintMessage(uint32_t thread_id, const MessageFilter& filter);

// Marks a window and all its descendants wholly invalid, as when they appear.
void InvalidateWindowAndDescendants(PLATFORM_HWND window);

}  // namespace platform::ui
