/*
 * SendToOtherThread queues a SentMessage at the target thread's queue and waits for the reply.
 * DeliverSentMessages runs such messages on the receiving thread and replies through the sender's
 * queue.
 */
#include "platform/ui/sent_messages.h"

#include <memory>

#include "platform/ui/thread_queues.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// The procedure is looked up under the window-table lock but called after it is released. A
// missing window, or one owned by another thread, gets the reply 0.
void Deliver(SentMessage& sent, uint32_t thread_id) {
  WindowProc procedure = nullptr;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(sent.msg.hwnd);
    if (record != nullptr && record->thread_id == thread_id)
      procedure = record->procedure;
  }
  intptr_t result = 0;
  try {
    if (procedure != nullptr)
      result = procedure(sent.msg.hwnd, sent.msg.message, sent.msg.wparam, sent.msg.lparam);
  } catch (...) {
    // The sender must not wait forever for a procedure that threw.
    sent.sender->Reply(sent, 0);
    throw;
  }
  sent.sender->Reply(sent, result);
}

}  // namespace

bool DeliverSentMessages(MessageQueue& queue) {
  bool delivered = false;
  while (const std::shared_ptr<SentMessage> sent = queue.TakeSent()) {
    Deliver(*sent, queue.thread_id());
    delivered = true;
  }
  return delivered;
}

intptr_t SendToOtherThread(uint32_t thread_id, const Msg& msg) {
  const std::shared_ptr<MessageQueue> self = CurrentThreadQueue();
  const std::shared_ptr<MessageQueue> target = ThreadQueue(thread_id);
  if (!self || !target)
    return 0;
  const auto sent = std::make_shared<SentMessage>(SentMessage{msg, self});
  if (!target->PushSent(sent))
    return 0;
  for (;;) {
    // Generation is read before the reply check, so a reply arriving between check and wait still
    // ends the wait. Answering messages sent to this thread meanwhile keeps two threads that send
    // to each other from both blocking.
    const uint64_t seen = self->Generation();
    if (const std::optional<intptr_t> result = self->ReplyTo(*sent))
      return *result;
    if (!DeliverSentMessages(*self))
      self->WaitForChange(seen, std::nullopt);
  }
}

}  // namespace platform::ui
