// Messages sent across threads: the sender queues them at the receiver and waits, answering
// messages sent to itself meanwhile (internal).
#pragma once

#include <cstdint>

#include "platform/ui/message_queue.h"

namespace platform::ui {

// Sends to a window of another thread and waits for the answer; 0 when that thread has ended or
// ends before answering, or when the calling thread is ending.
intptr_t SendToOtherThread(uint32_t thread_id, const Msg& msg);

// Handles every message waiting in 'queue' (the calling thread's) that another thread sent;
// true when there was one.
bool DeliverSentMessages(MessageQueue& queue);

}  // namespace platform::ui
