// Lifting the size limit of one of the GIS's windows, so that a host script can make it larger
// than the screen: a get-message hook on the window's thread gives the window a procedure that
// answers the size query with 32000 pixels each way.
#pragma once

#include "platform_types.h"

namespace routewell {

// The largest size, each way, that the window may then be given or maximised to.
inline constexpr int kLiftedSizeLimit = 32000;

// Asks for the window to get the size procedure: the window's thread does it when it next takes
// a message (the null message posted to it makes sure it does), through the hook, which is
// installed for that thread unless one is. A window that had it before gets its own procedure
// back then. False when the hook could not be installed; the user is told so.
bool SetupWindowHook(PLATFORM_HWND window);

// Gives the window that has the size procedure its own procedure back, at once, and removes the
// hook; false when there was no hook. A setup still waiting for its window's thread is dropped.
bool RemoveWindowHook(PLATFORM_HWND window);

}  // namespace routewell
