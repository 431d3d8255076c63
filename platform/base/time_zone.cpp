#include "platform/base/time_zone.h"

#include <ctime>
#include <mutex>

namespace platform {

int TimeZoneBiasMinutes() {
  // tzset() and the 'timezone' global it fills are process-wide.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  tzset();
  return static_cast<int>(timezone / 60);
}

}  // namespace platform
