// Message queues: one per thread, made on first use. Posting, sending across threads, getting,
// peeking, translating and dispatching messages.
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"
#include "platform/ui/message_ids.h"
#include "platform_types.h"

namespace platform::ui {

// A queued message: its window (0 for a thread message), number and parameters, the clock's
// milliseconds (low 32 bits) and the cursor position in screen coordinates when it was queued.
struct Msg {
  PLATFORM_HWND hwnd = 0;
  unsigned message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;
  gfx::Point pt;
};

// PeekMessage options.
inline constexpr unsigned kPmNoRemove = 0x0000;
inline constexpr unsigned kPmRemove = 0x0001;

// As a GetMessage or PeekMessage window filter: thread messages only (hwnd 0).
inline constexpr PLATFORM_HWND kThreadMessagesOnly = 0xFFFFFFFF;

// The number of the calling thread, never 0 (except while the thread is ending, when its queue
// is gone). Makes the thread's queue.
uint32_t GetCurrentThreadId();

// Queues a message for the window's thread; window 0 posts a thread message to the calling
// thread. False for an invalid window, the desktop, a window whose thread has ended, or a
// message that carries a pointer the receiver would read after the caller returned (WM_SETTEXT,
// WM_GETTEXT, WM_CREATE and the other structure-carrying system messages).
bool PostMessage(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);
// Queues a thread message (hwnd 0); false when no such thread has a queue.
bool PostThreadMessage(uint32_t thread_id, unsigned message, uintptr_t wparam, intptr_t lparam);
// Asks the calling thread's message loop to end: GetMessage returns WM_QUIT (wparam: exit code)
// once no posted message is left.
void PostQuitMessage(int exit_code);

// Calls the window's current procedure and returns its result. For a window of the calling
// thread (or the desktop) the call is direct. For another thread's window the message waits in
// that thread's queue until it gets or peeks messages or waits in SendMessage itself; meanwhile
// the sender handles messages sent to its own thread, so two threads sending to each other never
// deadlock. 0 for an invalid window, or when the window's thread ends before answering.
intptr_t SendMessage(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);

// Takes the next message of the calling thread, waiting for one. Messages sent from other
// threads are handled first, then come posted messages, WM_QUIT, input, WM_PAINT for an invalid
// visible window, and WM_TIMER for a due timer. The filter: window 0 takes all messages of the
// thread, kThreadMessagesOnly only thread messages, a window its own and its descendants'
// messages; first and last bound the message numbers (both 0: all). Get-message hooks see the
// message first. Returns 0 for WM_QUIT, -1 for a null msg or an invalid window, 1 otherwise.
int GetMessage(Msg* msg, PLATFORM_HWND window, unsigned first, unsigned last);

// GetMessage without waiting: false when no message is there. kPmRemove takes it off the queue;
// with kPmNoRemove the hooks see a copy and the queue keeps it.
bool PeekMessage(Msg* msg, PLATFORM_HWND window, unsigned first, unsigned last, unsigned options);

// Waits until the calling thread has a message to take or handle (not taking it), or until the
// clock has moved on by 'timeout_ms' (kInfinite: no limit). True when a message is there.
inline constexpr uint32_t kInfinite = 0xFFFFFFFF;
bool MsgWaitForMessages(uint32_t timeout_ms);
// Waits without a time limit.
bool WaitMessage();

// For WM_KEYDOWN of a character key queues WM_CHAR (US layout; Shift and Ctrl count) ahead of
// every other posted message. True for the four key messages, as on the original.
bool TranslateMessage(const Msg* msg);

// Calls the procedure of the message's window, which must belong to the calling thread, and
// returns its result. A WM_TIMER whose lparam names a callback calls that callback instead when
// it is the callback of a live timer of this thread (anything else in lparam is ignored).
// 0 for a null msg, an invalid window or a thread message.
intptr_t DispatchMessage(const Msg* msg);

}  // namespace platform::ui
