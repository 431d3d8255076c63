// Telling a double click from two clicks. The window system delivers no WM_LBUTTONDBLCLK of its
// own, so controls that answer double clicks count a second press on the same item within the
// double-click time (read on the platform clock) as one (internal).
#pragma once

#include <cstdint>
#include <optional>

namespace platform::ui {

inline constexpr uint64_t kDoubleClickMs = 500;

class DoubleClickTracker {
 public:
  // Records a press on 'item' (any number naming what was pressed) and returns true when it
  // completes a double click; the press after a double click starts afresh.
  bool Press(int item);

 private:
  std::optional<uint64_t> last_press_;
  int last_item_ = -1;
};

}  // namespace platform::ui
