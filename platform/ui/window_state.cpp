/*
 * Implements the window-state calls on top of the locked window table. Each call holds
 * LockedWindows only long enough to read or change a WindowRecord, and releases it before any
 * SendMessage, because window procedures must not run under the lock. A style change reads the old
 * value, sends WM_STYLECHANGING, finds the record again and stores the value, then sends
 * WM_STYLECHANGED, so a procedure can adjust the new style in between. Text reads take another
 * thread's window straight from its record and ask the window through messages otherwise.
 */
#include "platform/ui/window_state.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/text_buffer.h"
#include "platform/ui/window.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// Style values travel as sign-extended 32-bit numbers, as the original's LONG does.
intptr_t StyleValue(uint32_t style) {
  // Example: kWsPopup (0x80000000) comes back as -2147483648, not 2147483648.
  return static_cast<int32_t>(style);
}

// The text of another thread's window, read without asking that thread; nothing for a window
// of the calling thread (or an invalid one, as 'exists' tells).
std::optional<std::string> TextOfOtherThread(PLATFORM_HWND window, bool* exists) {
  const uint32_t thread_id = GetCurrentThreadId();
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  *exists = record != nullptr;
  // The desktop's thread id is 0, so its text is requested through messages, as for a window of
  // the calling thread.
  if (record == nullptr || record->thread_id == 0 || record->thread_id == thread_id)
    return std::nullopt;
  return record->text;
}

// Returns the previous style, or 0 when the window is invalid, is the desktop or disappears during
// WM_STYLECHANGING. An unchanged value returns early and sends neither message.
intptr_t ChangeStyle(PLATFORM_HWND window, int index, uint32_t requested) {
  StyleStruct change;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return 0;
    change.old_style = index == kGwlStyle ? record->style : record->ex_style;
  }
  if (change.old_style == requested)
    return StyleValue(change.old_style);
  change.new_style = requested;
  // The negative index is sign-extended into wparam, so a procedure reading it as a signed value
  // sees kGwlStyle or kGwlExStyle.
  const auto which = static_cast<uintptr_t>(static_cast<intptr_t>(index));
  SendMessage(window, kWmStyleChanging, which, reinterpret_cast<intptr_t>(&change));
  {
    // The record is looked up again because the lock was released while the procedure ran and may
    // have destroyed the window; in that case WM_STYLECHANGED is not sent.
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return 0;
    if (index == kGwlStyle) {
      // Whether a window is a child decides its parent and coordinates for its whole life.
      change.new_style = (change.new_style & ~kWsChild) | (record->style & kWsChild);
      // Example: setting a child's style to 0 still stores 0x40000000, and WM_STYLECHANGED reports
      // the value actually stored.
      record->style = change.new_style;
    } else {
      record->ex_style = change.new_style;
    }
  }
  SendMessage(window, kWmStyleChanged, which, reinterpret_cast<intptr_t>(&change));
  return StyleValue(change.old_style);
}

bool ExtraSlotFits(const WindowRecord& record, int index) {
  // With an 8-byte intptr_t and 48 extra bytes, index 40 fits (40 + 8 = 48) but 41 does not. A
  // negative index always fails.
  return index >= 0 && static_cast<size_t>(index) + sizeof(intptr_t) <= record.extra_bytes.size();
}

}  // namespace

bool IsWindow(PLATFORM_HWND window) {
  LockedWindows windows;
  return windows->Find(window) != nullptr;
}

uint32_t GetWindowThreadProcessId(PLATFORM_HWND window, uint32_t* process_id) {
  if (process_id != nullptr)
    *process_id = static_cast<uint32_t>(getpid());
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr ? record->thread_id : 0;
}

bool EnableWindow(PLATFORM_HWND window, bool enable) {
  bool was_disabled = false;
  bool focus_within = false;
  bool capture_within = false;
  {
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return false;
    was_disabled = (record->style & kWsDisabled) != 0;
    // Nothing changes when an enabled window is enabled or a disabled one disabled: it returns at
    // once and sends no WM_ENABLE.
    if (enable != was_disabled)
      return was_disabled;
    if (enable) {
      record->style &= ~kWsDisabled;
    } else {
      record->style |= kWsDisabled;
      // These checks are only recorded here; SetFocus, ReleaseCapture and WM_ENABLE follow once
      // the lock has been released.
      focus_within = windows->IsWithin(window, windows->input.focus);
      capture_within = windows->IsWithin(window, windows->input.capture);
    }
  }
  if (focus_within)
    SetFocus(0);
  if (capture_within)
    ReleaseCapture();
  SendMessage(window, kWmEnable, enable ? 1 : 0, 0);
  return was_disabled;
}

bool IsWindowEnabled(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  return record != nullptr && (record->style & kWsDisabled) == 0;
}

bool SetWindowText(PLATFORM_HWND window, const char* text) {
  return IsWindow(window) &&
         SendMessage(window, kWmSetText, 0, reinterpret_cast<intptr_t>(text)) != 0;
}

int GetWindowText(PLATFORM_HWND window, char* buffer, int size) {
  if (buffer == nullptr || size <= 0)
    return 0;
  bool exists = false;
  if (const std::optional<std::string> text = TextOfOtherThread(window, &exists))
    return CopyToBuffer(*text, buffer, size);
  // Cleared first, so the caller gets an empty string if the window is invalid or the procedure
  // writes nothing.
  buffer[0] = '\0';
  if (!exists)
    return 0;
  const intptr_t copied = SendMessage(window, kWmGetText, static_cast<uintptr_t>(size),
                                      reinterpret_cast<intptr_t>(buffer));
  // Forcing the terminator and clamping the reply keeps the result at most size - 1, even if the
  // procedure fills the buffer or returns a negative or oversized count. With size 1 the result is
  // always 0.
  buffer[size - 1] = '\0';
  return static_cast<int>(std::clamp<intptr_t>(copied, 0, size - 1));
}

int GetWindowTextLength(PLATFORM_HWND window) {
  bool exists = false;
  if (const std::optional<std::string> text = TextOfOtherThread(window, &exists))
    return static_cast<int>(text->size());
  if (!exists)
    return 0;
  // A negative reply becomes 0, and one beyond the int range becomes INT32_MAX.
  return static_cast<int>(
      std::clamp<intptr_t>(SendMessage(window, kWmGetTextLength, 0, 0), 0, INT32_MAX));
}

intptr_t GetWindowLongPtr(PLATFORM_HWND window, int index) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return 0;
  switch (index) {
    case kGwlpWndProc:
      return reinterpret_cast<intptr_t>(record->procedure);
    case kGwlpId:
      return static_cast<intptr_t>(record->id_or_menu);
    case kGwlStyle:
      return StyleValue(record->style);
    case kGwlExStyle:
      return StyleValue(record->ex_style);
    case kGwlpUserData:
      return record->user_data;
    default:
      if (!ExtraSlotFits(*record, index))
        return 0;
      intptr_t value = 0;
      std::memcpy(&value, record->extra_bytes.data() + index, sizeof value);
      return value;
  }
}

intptr_t SetWindowLongPtr(PLATFORM_HWND window, int index, intptr_t value) {
  // Style indices go to ChangeStyle before any lock is taken, because it sends messages and locks
  // for itself.
  if (index == kGwlStyle || index == kGwlExStyle)
    return ChangeStyle(window, index, static_cast<uint32_t>(value));
  LockedWindows windows;
  WindowRecord* record = windows->Find(window);
  if (record == nullptr || windows->IsDesktop(window))
    return 0;
  switch (index) {
    case kGwlpWndProc: {
      // A null procedure is refused with 0, and the current procedure stays in place.
      if (value == 0)
        return 0;
      const WindowProc previous = record->procedure;
      record->procedure = reinterpret_cast<WindowProc>(value);
      return reinterpret_cast<intptr_t>(previous);
    }
    case kGwlpId:
      // A top-level window's id_or_menu holds its menu, so this index fails for it.
      if (!record->is_child())
        return 0;
      return static_cast<intptr_t>(
          std::exchange(record->id_or_menu, static_cast<uintptr_t>(value)));
    case kGwlpUserData:
      return std::exchange(record->user_data, value);
    default: {
      if (!ExtraSlotFits(*record, index))
        return 0;
      intptr_t previous = 0;
      // memcpy reads and writes the slot at any byte offset, whether or not it is aligned for
      // intptr_t.
      std::memcpy(&previous, record->extra_bytes.data() + index, sizeof previous);
      std::memcpy(record->extra_bytes.data() + index, &value, sizeof value);
      return previous;
    }
  }
}

}  // namespace platform::ui
