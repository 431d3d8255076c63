// Running the get-message hooks of the calling thread (internal).
#pragma once

#include "platform/ui/messages.h"

namespace platform::ui {

// Lets the thread's get-message hooks, newest first, see and change a message being returned
// by GetMessage or PeekMessage ('option': kPmRemove or kPmNoRemove).
void CallGetMessageHooks(Msg& msg, unsigned option);

}  // namespace platform::ui
