// What a list view keeps: its columns, its items with their cells and states, and its extended
// styles (internal).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/double_click.h"

namespace platform::ui {

struct ListViewColumn {
  std::string text;
  int width = 0;
  int format = 0;  // kLvcfmt...
};

struct ListViewItem {
  std::vector<std::string> cells;  // by column; the first is the item's label
  unsigned state = 0;
  intptr_t lparam = 0;
};

struct ListViewState {
  ControlBasics basics;
  std::vector<ListViewColumn> columns;
  std::vector<ListViewItem> items;
  uint32_t ex_style = 0;
  DoubleClickTracker double_click;
};

// The index of the state image: 0 none, 1 unchecked, 2 checked.
inline unsigned StateImageOf(unsigned state) {
  return (state & 0xF000) >> 12;
}

}  // namespace platform::ui
