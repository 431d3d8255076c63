/*
 * Implements the recorder helpers. RecordingProc logs every message into one process-wide vector
 * under a mutex before passing it on to DefWindowProc. Tests empty that log with TakeLog or filter
 * it with TakeMessages. Because the log is shared, tests often call TakeLog first to throw away
 * entries from earlier steps.
 */
#include "ui_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "platform/ui/window.h"
#include "platform/ui/window_class.h"

namespace ui_test {
namespace {

std::mutex log_mutex;
std::vector<Recorded> log;

}  // namespace

void Record(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  std::lock_guard lock(log_mutex);
  log.push_back({hwnd, message, wparam, lparam});
}

intptr_t RecordingProc(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  Record(hwnd, message, wparam, lparam);
  return platform::ui::DefWindowProc(hwnd, message, wparam, lparam);
}

std::vector<Recorded> TakeLog() {
  std::lock_guard lock(log_mutex);
  // std::exchange returns the entries and leaves the log empty in one locked step, so no record
  // falls between reading and clearing.
  return std::exchange(log, {});
}

std::vector<std::pair<PLATFORM_HWND, unsigned>> TakeMessages(const std::vector<unsigned>& wanted) {
  std::vector<std::pair<PLATFORM_HWND, unsigned>> result;
  for (const Recorded& entry : TakeLog()) {
    // A linear search is enough, since wanted lists are short.
    if (std::find(wanted.begin(), wanted.end(), entry.message) != wanted.end())
      result.emplace_back(entry.hwnd, entry.message);
  }
  return result;
}

void RegisterRecorderClass() {
  // Static, so the class is registered once; later calls only repeat the check.
  static const uint16_t atom = platform::ui::RegisterClass({0, RecordingProc, 0, "Recorder"});
  ASSERT_NE(atom, 0);
}

PLATFORM_HWND MakeWindow(uint32_t style, PLATFORM_HWND parent, int id, int x, int y, int width,
                         int height, const char* title, uint32_t ex_style) {
  RegisterRecorderClass();
  const PLATFORM_HWND window =
      platform::ui::CreateWindowEx(ex_style, "Recorder", title, style, x, y, width, height, parent,
                                   static_cast<uintptr_t>(id), nullptr);
  EXPECT_NE(window, 0u);
  return window;
}

std::vector<platform::ui::Msg> PumpMessages() {
  std::vector<platform::ui::Msg> taken;
  platform::ui::Msg msg;
  // Every queue and window are read (filters 0, 0, 0), and each message is dispatched before the
  // next peek.
  while (platform::ui::PeekMessage(&msg, 0, 0, 0, platform::ui::kPmRemove)) {
    taken.push_back(msg);
    platform::ui::DispatchMessage(&msg);
  }
  return taken;
}

}  // namespace ui_test
