// Timers: a window's timers deliver WM_TIMER to the window, thread timers deliver it to the
// thread's message loop (hwnd 0), optionally calling a callback on dispatch. Timers read the
// replaceable clock (platform/base/clock.h).
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// Called by DispatchMessage for the WM_TIMER of a timer that has one; 'time' is the message's.
using TimerProc = void (*)(PLATFORM_HWND window, unsigned message, uintptr_t id, uint32_t time);

// The shortest and longest periods; other values are brought into this range.
inline constexpr unsigned kUserTimerMinimum = 10;
inline constexpr unsigned kUserTimerMaximum = 0x7FFFFFFF;

// Starts or restarts a timer that becomes due every 'elapse_ms'. A due timer yields a single
// WM_TIMER (wparam: id, lparam: the callback) however many periods have passed, and its next
// period starts when that message is taken, as on the original. With a window (which must
// belong to the calling thread) the timer is the window's timer 'id' and the result is 'id'
// (1 for id 0); without one it is a thread timer of the calling thread and the result is a new
// id, or 'id' when that is an existing thread timer, which is restarted. 0 on failure.
uintptr_t SetTimer(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms, TimerProc callback);

// Stops a window's timer, or with window 0 a thread timer of the calling thread. Timers of a
// window also end when it is destroyed. False when there is no such timer.
bool KillTimer(PLATFORM_HWND window, uintptr_t id);

}  // namespace platform::ui
