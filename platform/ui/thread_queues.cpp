/*
 * Gives each thread that touches the window system a message queue and a nonzero id on first call,
 * and keeps them in a process-wide registry so other threads can look a queue up by id. A
 * thread_local ThreadState creates and registers the queue. Its destructor runs at thread exit: it
 * unregisters the queue, answers every pending sent message with 0, and then has windows, hooks
 * and clipboard forget the thread. From then on CurrentThreadQueue returns null for the rest of
 * that thread's teardown.
 */
#include "platform/ui/thread_queues.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform::ui {
namespace {

struct QueueRegistry {
  std::mutex mutex;
  std::unordered_map<uint32_t, std::shared_ptr<MessageQueue>> queues;
};

// Never destroyed: threads may end while the process exits.
QueueRegistry& Registry() {
  static auto* const registry = new QueueRegistry;
  return *registry;
}

// Ids start at 1, and on wrap-around the counter skips 0, which GetCurrentThreadId returns when
// there is no queue.
uint32_t NewThreadId() {
  static std::atomic<uint32_t> last_id{0};
  uint32_t id = ++last_id;
  if (id == 0)
    id = ++last_id;
  return id;
}

// Set once the thread's state has been torn down; trivially destructible, so it can still be
// read by destructors that run after ThreadState's.
thread_local bool thread_ended = false;

class ThreadState {
 public:
  ThreadState() : queue_(std::make_shared<MessageQueue>(NewThreadId())) {
    std::lock_guard lock(Registry().mutex);
    Registry().queues.emplace(queue_->thread_id(), queue_);
  }

  ~ThreadState() {
    // Set first, so that the Forget calls below and any later thread_local destructors get null
    // from CurrentThreadQueue instead of touching this destroyed object.
    thread_ended = true;
    const uint32_t thread_id = queue_->thread_id();
    {
      std::lock_guard lock(Registry().mutex);
      // Unregistered before the replies, so ThreadQueue stops handing this queue to senders.
      Registry().queues.erase(thread_id);
    }
    // MarkEnded hands back the sent messages still waiting; each sender is released with result 0,
    // since nobody will answer.
    for (const std::shared_ptr<SentMessage>& sent : queue_->MarkEnded())
      sent->sender->Reply(*sent, 0);
    ForgetWindowsOfThread(thread_id);
    ForgetHooksOfThread(thread_id);
    ForgetClipboardOfThread(thread_id);
  }

  ThreadState(const ThreadState&) = delete;
  ThreadState& operator=(const ThreadState&) = delete;

  const std::shared_ptr<MessageQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<MessageQueue> queue_;
};

}  // namespace

std::shared_ptr<MessageQueue> CurrentThreadQueue() {
  // Checked before 'state' is named, which would otherwise reach an object already destroyed.
  if (thread_ended)
    return nullptr;
  thread_local ThreadState state;
  return state.queue();
}

std::shared_ptr<MessageQueue> ThreadQueue(uint32_t thread_id) {
  std::lock_guard lock(Registry().mutex);
  const auto found = Registry().queues.find(thread_id);
  return found == Registry().queues.end() ? nullptr : found->second;
}

uint32_t GetCurrentThreadId() {
  const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
  return queue ? queue->thread_id() : 0;
}

}  // namespace platform::ui
