#include "platform/ui/hooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/ui/hook_chain.h"
#include "platform/ui/messages.h"
#include "platform/ui/thread_queues.h"

namespace platform::ui {
namespace {

struct Hook {
  HookHandle handle = 0;
  HookProc proc = nullptr;
  uint32_t thread_id = 0;
};

struct HookTable {
  std::mutex mutex;
  std::vector<Hook> hooks;  // in the order they were installed
  HookHandle last_handle = 0;
};

// Never destroyed: threads that end while the process exits still remove their hooks.
HookTable& Hooks() {
  static auto* const table = new HookTable;
  return *table;
}

bool IsInstalled(HookHandle handle) {
  HookTable& table = Hooks();
  std::lock_guard lock(table.mutex);
  return std::any_of(table.hooks.begin(), table.hooks.end(),
                     [&](const Hook& hook) { return hook.handle == handle; });
}

// The hooks of one run of a chain, taken when it starts, and the one running now.
struct Chain {
  std::vector<Hook> hooks;  // newest first
  size_t position = 0;
  Chain* outer = nullptr;  // a chain that was running when a hook got or peeked a message
};

thread_local Chain* running_chain = nullptr;

// Calls the first hook from 'start' on that is still installed.
intptr_t CallFrom(Chain& chain, size_t start, int code, uintptr_t wparam, intptr_t lparam) {
  for (size_t index = start; index < chain.hooks.size(); ++index) {
    if (!IsInstalled(chain.hooks[index].handle))
      continue;
    const size_t saved = chain.position;
    chain.position = index;
    const intptr_t result = chain.hooks[index].proc(code, wparam, lparam);
    chain.position = saved;
    return result;
  }
  return 0;
}

}  // namespace

HookHandle SetWindowsHookEx(int kind, HookProc proc, uint32_t thread_id) {
  if (kind != kWhGetMessage || proc == nullptr || !ThreadQueue(thread_id))
    return 0;
  HookTable& table = Hooks();
  std::lock_guard lock(table.mutex);
  do {
    ++table.last_handle;
  } while (table.last_handle == 0 ||
           std::any_of(table.hooks.begin(), table.hooks.end(),
                       [&](const Hook& hook) { return hook.handle == table.last_handle; }));
  table.hooks.push_back({table.last_handle, proc, thread_id});
  return table.last_handle;
}

bool UnhookWindowsHookEx(HookHandle hook) {
  HookTable& table = Hooks();
  std::lock_guard lock(table.mutex);
  return std::erase_if(table.hooks, [&](const Hook& kept) { return kept.handle == hook; }) != 0;
}

intptr_t CallNextHookEx(HookHandle /*hook*/, int code, uintptr_t wparam, intptr_t lparam) {
  if (running_chain == nullptr)
    return 0;
  return CallFrom(*running_chain, running_chain->position + 1, code, wparam, lparam);
}

void CallGetMessageHooks(Msg& msg, unsigned option) {
  const uint32_t thread_id = GetCurrentThreadId();
  Chain chain;
  {
    HookTable& table = Hooks();
    std::lock_guard lock(table.mutex);
    for (auto hook = table.hooks.rbegin(); hook != table.hooks.rend(); ++hook) {
      if (hook->thread_id == thread_id)
        chain.hooks.push_back(*hook);
    }
  }
  if (chain.hooks.empty())
    return;
  chain.outer = running_chain;
  running_chain = &chain;
  struct Restore {
    Chain& chain;
    ~Restore() { running_chain = chain.outer; }
  } restore{chain};
  CallFrom(chain, 0, kHcAction, option, reinterpret_cast<intptr_t>(&msg));
}

void ForgetHooksOfThread(uint32_t thread_id) {
  HookTable& table = Hooks();
  std::lock_guard lock(table.mutex);
  std::erase_if(table.hooks, [&](const Hook& hook) { return hook.thread_id == thread_id; });
}

}  // namespace platform::ui
