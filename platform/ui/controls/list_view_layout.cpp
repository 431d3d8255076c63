/*
 * Works out positions in a list view's report view from its state and window style. The header
 * height, the row height and the running left edge of each column are fixed at construction, and
 * every rectangle and hit test is derived from those numbers. Afterwards only the item count and
 * extended styles are read from the referenced state, so the layout reflects the font and columns
 * at the time it was built and must not outlive that state.
 */
#include "platform/ui/controls/list_view_layout.h"

#include <algorithm>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/rect_math.h"

namespace platform::ui {
namespace {

// The room a state image takes at the start of the first column.
constexpr int kStateImageWidth = 16;

}  // namespace

ListViewLayout::ListViewLayout(const ListViewState& state, uint32_t style) : state_(state) {
  const int text_height = ControlFont(state.basics.font)->metrics().height;
  // The header is the text height plus 5, or 0 when the style hides it.
  header_height_ = (style & kLvsNoColumnHeader) != 0 ? 0 : text_height + 5;
  // Rows fit the text or the check glyph, whichever is taller: text 13 high gives max(15,
  // kCheckGlyphSize + 3).
  row_height_ = std::max(text_height + 2, kCheckGlyphSize + 3);
  check_boxes_ = (state.ex_style & kLvsExCheckboxes) != 0;
  column_left_.push_back(0);
  for (const ListViewColumn& column : state.columns)
    column_left_.push_back(column_left_.back() + std::max(column.width, 0));
}

int ListViewLayout::ColumnAt(int x) const {
  for (size_t column = 0; column + 1 < column_left_.size(); ++column) {
    if (x >= column_left_[column] && x < column_left_[column + 1])
      return static_cast<int>(column);
  }
  return -1;
}

gfx::Rect ListViewLayout::RowRect(int index) const {
  // Rows stack directly under the header, with no scroll offset.
  const int top = header_height_ + index * row_height_;
  return {0, top, column_left_.back(), top + row_height_};
}

gfx::Rect ListViewLayout::CheckBoxRect(int index) const {
  if (!check_boxes_)
    return {};
  const gfx::Rect row = RowRect(index);
  const int top = row.top + (row_height_ - kCheckGlyphSize) / 2;
  return {2, top, 2 + kCheckGlyphSize, top + kCheckGlyphSize};
}

gfx::Rect ListViewLayout::LabelRect(int index) const {
  const gfx::Rect row = RowRect(index);
  const int left = check_boxes_ ? kStateImageWidth + 2 : 0;
  // The label spans only the first column, and with no columns its right edge is 0. The min keeps
  // the left edge from passing the right, so a narrow first column gives an empty rectangle.
  const int right = column_left_.size() > 1 ? column_left_[1] : 0;
  return {std::min(left, right), row.top, right, row.bottom};
}

int ListViewLayout::HitTest(gfx::Point point, unsigned* flags) const {
  *flags = kLvhtNowhere;
  if (point.y < header_height_ || point.x < 0)
    return -1;
  // Integer division picks the row: with header 18 and row 17, y 40 gives (40 - 18) / 17 = 1.
  const int index = (point.y - header_height_) / row_height_;
  if (index >= static_cast<int>(state_.items.size()))
    return -1;
  // The check box is tested first, so it wins over the label it sits beside.
  if (RectContains(CheckBoxRect(index), point))
    *flags = kLvhtOnItemStateIcon;
  else if (RectContains(LabelRect(index), point))
    *flags = kLvhtOnItemLabel;
  else if (RectContains(RowRect(index), point) && (state_.ex_style & kLvsExFullRowSelect) != 0)
    *flags = kLvhtOnItemLabel;
  else
    return -1;
  return index;
}

}  // namespace platform::ui
