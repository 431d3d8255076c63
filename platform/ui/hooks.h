// Hooks: procedures that see every message a thread takes from its queue before the thread's
// own code does, and may change it.
#pragma once

#include <cstdint>

namespace platform::ui {

using HookHandle = uint32_t;

// A get-message hook gets kHcAction, wparam kPmRemove or kPmNoRemove, and lparam pointing to the
// Msg about to be returned, which it may change. It should pass the call on with CallNextHookEx.
using HookProc = intptr_t (*)(int code, uintptr_t wparam, intptr_t lparam);

inline constexpr int kWhGetMessage = 3;
inline constexpr int kHcAction = 0;

// Installs a hook for the messages a thread takes with GetMessage or PeekMessage (with either
// option), run on that thread, newest hook first. Only kWhGetMessage is supported. 0 for another
// kind, a null procedure, or a thread without a message queue.
HookHandle SetWindowsHookEx(int kind, HookProc proc, uint32_t thread_id);

// Removes a hook; false when it is not installed. A hook removed while its chain runs is skipped.
bool UnhookWindowsHookEx(HookHandle hook);

// Calls the next hook of the chain that is running on this thread and returns its result; 0 at
// the end of the chain or outside a hook. 'hook' is not needed to find the chain, as on the
// original since its later versions.
intptr_t CallNextHookEx(HookHandle hook, int code, uintptr_t wparam, intptr_t lparam);

}  // namespace platform::ui
