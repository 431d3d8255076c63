// Every thread that uses the window system gets a number and a message queue on first use;
// when the thread ends, its queue refuses further messages and everything it owned is forgotten
// (internal).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/message_queue.h"

namespace platform::ui {

// The calling thread's queue; null only while the thread is ending.
std::shared_ptr<MessageQueue> CurrentThreadQueue();
// The queue of a live thread; null when no such thread has one.
std::shared_ptr<MessageQueue> ThreadQueue(uint32_t thread_id);

// What the parts of the window system forget when a thread ends. Each sends no message: the
// thread is gone and nobody can answer.
void ForgetWindowsOfThread(uint32_t thread_id);
void ForgetHooksOfThread(uint32_t thread_id);
void ForgetClipboardOfThread(uint32_t thread_id);

}  // namespace platform::ui
