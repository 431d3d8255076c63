/*
 * Only the last press's time and item are kept, and a completed double click clears the time so a
 * third press starts over.
 */
#include "platform/ui/controls/double_click.h"

#include "platform/base/clock.h"

namespace platform::ui {

bool DoubleClickTracker::Press(int item) {
  const uint64_t now = TickCount();
  const bool is_double = last_press_ && item == last_item_ && now - *last_press_ <= kDoubleClickMs;
  last_press_ = is_double ? std::nullopt : std::optional(now);
  last_item_ = item;
  return is_double;
}

}  // namespace platform::ui
