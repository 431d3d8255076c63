/*
 * Keeps one process-wide count of open graphics start-ups, guarded by a mutex. Each start-up hands
 * out the next token, and each shut-down ends one start-up whatever token it is given. The image
 * class adds its own start-up to the same count only once, until the count falls back to zero.
 */
#include "platform/gfx/startup.h"

#include <mutex>

namespace platform::gfx {
namespace {

struct StartupCount {
  std::mutex mutex;
  int open = 0;
  bool image_class_open = false;
  uintptr_t next_token = 1;
};

StartupCount& Count() {
  static StartupCount count;
  return count;
}

}  // namespace

uintptr_t GraphicsStartup() {
  StartupCount& count = Count();
  std::lock_guard lock(count.mutex);
  ++count.open;
  return count.next_token++;
}

bool GraphicsShutdown(uintptr_t /*token*/) {
  StartupCount& count = Count();
  std::lock_guard lock(count.mutex);
  if (count.open == 0)
    return false;
  --count.open;
  // Once everything is shut down the image class must start up again on its next use.
  if (count.open == 0)
    count.image_class_open = false;
  return true;
}

int OpenGraphicsStartups() {
  StartupCount& count = Count();
  std::lock_guard lock(count.mutex);
  return count.open;
}

void EnsureImageClassStartup() {
  StartupCount& count = Count();
  std::lock_guard lock(count.mutex);
  if (count.image_class_open)
    return;
  count.image_class_open = true;
  ++count.open;
  // Skips a token, as if the image class's start-up had taken one.
  ++count.next_token;
}

}  // namespace platform::gfx
