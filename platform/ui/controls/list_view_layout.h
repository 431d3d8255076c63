// Where the parts of a list view lie: the header, the rows, each item's check box and label,
// and what lies under a point (internal).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/ui/controls/list_view_state.h"

namespace platform::ui {

class ListViewLayout {
 public:
  ListViewLayout(const ListViewState& state, uint32_t style);

  int header_height() const { return header_height_; }
  int row_height() const { return row_height_; }
  bool has_check_boxes() const { return check_boxes_; }

  // A column's left and right edges (x), and the column at an x (-1 past the last).
  int ColumnLeft(size_t column) const { return column_left_[column]; }
  int ColumnRight(size_t column) const { return column_left_[column + 1]; }
  int ColumnAt(int x) const;

  // The whole row across all columns.
  gfx::Rect RowRect(int index) const;
  // The check box's place in the first column, and the label after it.
  gfx::Rect CheckBoxRect(int index) const;
  gfx::Rect LabelRect(int index) const;

  // The item at a point and what part of it (kLvht... flags); -1 with kLvhtNowhere when none.
  int HitTest(gfx::Point point, unsigned* flags) const;

 private:
  const ListViewState& state_;
  int header_height_ = 0;
  int row_height_ = 0;
  bool check_boxes_ = false;
  std::vector<int> column_left_;  // one more than there are columns
};

}  // namespace platform::ui
