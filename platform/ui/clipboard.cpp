/*
 * Keeps one process-wide clipboard holding at most one bitmap, guarded by a mutex, together with
 * the id of the thread that has it open. OpenClipboard records the caller's thread.
 * EmptyClipboard, SetClipboardData, GetClipboardData and CloseClipboard act only through
 * ClipboardOpenHere, which takes the lock and checks that the caller is that thread.
 * IsClipboardFormatAvailable reads without the clipboard being open, and ForgetClipboardOfThread
 * closes it for a thread that ends.
 */
#include "platform/ui/clipboard.h"

#include <mutex>
#include <optional>
#include <utility>

#include "platform/ui/messages.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

struct Clipboard {
  std::mutex mutex;
  uint32_t open_thread = 0;  // 0: closed
  std::optional<gfx::Bitmap> bitmap;
};

// Never destroyed: threads that end while the process exits still close it.
Clipboard& TheClipboard() {
  static auto* const clipboard = new Clipboard;
  return *clipboard;
}

// The clipboard, locked for as long as this lives; usable only when the calling thread has it
// open.
class ClipboardOpenHere {
 public:
  ClipboardOpenHere() : thread_id_(GetCurrentThreadId()), lock_(TheClipboard().mutex) {}

  explicit operator bool() const {
    // A zero thread id never counts as open here, since open_thread 0 means closed and would
    // otherwise match such a thread.
    return thread_id_ != 0 && TheClipboard().open_thread == thread_id_;
  }
  Clipboard* operator->() const { return &TheClipboard(); }

 private:
  const uint32_t thread_id_;
  std::lock_guard<std::mutex> lock_;
};

}  // namespace

bool OpenClipboard(PLATFORM_HWND owner) {
  if (owner != 0 && !IsWindow(owner))
    return false;
  const uint32_t thread_id = GetCurrentThreadId();
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  // Reopening on the same thread succeeds; only another thread's hold refuses the call.
  if (thread_id == 0 || (clipboard.open_thread != 0 && clipboard.open_thread != thread_id))
    return false;
  clipboard.open_thread = thread_id;
  return true;
}

bool EmptyClipboard() {
  const ClipboardOpenHere clipboard;
  if (!clipboard)
    return false;
  clipboard->bitmap.reset();
  return true;
}

bool SetClipboardData(unsigned format, gfx::Bitmap&& bitmap) {
  const ClipboardOpenHere clipboard;
  if (format != kCfBitmap || !clipboard)
    return false;
  clipboard->bitmap = std::move(bitmap);
  return true;
}

const gfx::Bitmap* GetClipboardData(unsigned format) {
  const ClipboardOpenHere clipboard;
  if (format != kCfBitmap || !clipboard || !clipboard->bitmap)
    return nullptr;
  // Points into the stored optional after the lock is dropped, so it stays valid only while this
  // thread keeps the clipboard open and its contents unchanged.
  return &*clipboard->bitmap;
}

bool IsClipboardFormatAvailable(unsigned format) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  return format == kCfBitmap && clipboard.bitmap.has_value();
}

bool CloseClipboard() {
  const ClipboardOpenHere clipboard;
  if (!clipboard)
    return false;
  clipboard->open_thread = 0;
  return true;
}

void ForgetClipboardOfThread(uint32_t thread_id) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  if (clipboard.open_thread == thread_id)
    clipboard.open_thread = 0;
}

}  // namespace platform::ui
