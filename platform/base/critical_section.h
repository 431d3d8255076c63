// A lock that the owning thread may take again, like the original platform's critical
// sections. Usable with std::lock_guard and std::scoped_lock.
#pragma once

#include <mutex>

namespace platform {

class CriticalSection {
 public:
  void lock() { mutex_.lock(); }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace platform
