// Which messages a GetMessage or PeekMessage call takes: a window filter resolved to handles
// beforehand (so that queues can test it without the window table's lock) and a range of
// message numbers (internal).
#pragma once

#include <algorithm>
#include <vector>

#include "platform_types.h"

namespace platform::ui {

struct MessageFilter {
  enum class Windows { kAll, kThreadOnly, kListed };
  Windows windows = Windows::kAll;
  std::vector<PLATFORM_HWND> listed;  // sorted: the filter window and its descendants
  unsigned first = 0;
  unsigned last = 0;

  bool MatchesWindow(PLATFORM_HWND hwnd) const {
    switch (windows) {
      case Windows::kAll:
        return true;
      case Windows::kThreadOnly:
        return hwnd == 0;
      case Windows::kListed:
        return std::binary_search(listed.begin(), listed.end(), hwnd);
    }
    return false;
  }

  // Both bounds 0 take every message; a range given backwards (first > last) takes the numbers
  // from first up and from last down.
  bool MatchesMessage(unsigned message) const {
    if (first == 0 && last == 0)
      return true;
    if (first <= last)
      return message >= first && message <= last;
    return message >= first || message <= last;
  }

  bool Matches(PLATFORM_HWND hwnd, unsigned message) const {
    return MatchesWindow(hwnd) && MatchesMessage(message);
  }
};

}  // namespace platform::ui
