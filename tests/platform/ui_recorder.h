// Test support for the window system: a window procedure that records every message it gets,
// so that tests can check which notifications arrive and in what order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/messages.h"
#include "platform_types.h"

namespace ui_test {

struct Recorded {
  PLATFORM_HWND hwnd;
  unsigned message;
  uintptr_t wparam;
  intptr_t lparam;
};

// Appends to the log (thread-safe).
void Record(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam);
// Records, then hands the message to DefWindowProc.
intptr_t RecordingProc(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam);

std::vector<Recorded> TakeLog();
// The messages in the log that are among 'wanted', in order, as (window, message) pairs.
std::vector<std::pair<PLATFORM_HWND, unsigned>> TakeMessages(const std::vector<unsigned>& wanted);

// Registers "Recorder" with RecordingProc (once per process).
void RegisterRecorderClass();
// A window of class "Recorder"; fails the test when it cannot be made.
PLATFORM_HWND MakeWindow(uint32_t style, PLATFORM_HWND parent = 0, int id = 0, int x = 0, int y = 0,
                         int width = 200, int height = 100, const char* title = "",
                         uint32_t ex_style = 0);

// Takes every message of the calling thread's queue, dispatching each; returns them.
std::vector<platform::ui::Msg> PumpMessages();

}  // namespace ui_test
