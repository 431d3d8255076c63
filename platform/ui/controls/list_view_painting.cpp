/*
 * Draws a list view's report view in one pass. It fills the client area, draws the header buttons,
 * then draws rows from the top until one starts below the client area. A ListViewLayout built for
 * each paint supplies every position, so painting and hit testing share the same geometry. The
 * selection shows only while the control has focus or kLvsShowSelAlways is set; without focus it
 * is filled with the 3D face colour and keeps the normal text colour.
 */
#include "platform/ui/controls/list_view_painting.h"

#include <algorithm>

#include "platform/gfx/text_layout.h"
#include "platform/ui/classic_edges.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/controls/list_view_layout.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

// Space between a cell's edges and its text.
constexpr int kCellPadding = 6;
// A smaller padding is used for the first column, whose highlight is drawn close around its text.
constexpr int kLabelPadding = 2;

// The low two bits choose the alignment. Text is drawn on one line, centred vertically, with '&'
// shown as itself and an ellipsis where it is cut.
unsigned CellFormat(int column_format) {
  unsigned format = gfx::kDtSingleLine | gfx::kDtVCenter | gfx::kDtNoPrefix | gfx::kDtEndEllipsis;
  if ((column_format & 3) == kLvcfmtRight)
    format |= gfx::kDtRight;
  else if ((column_format & 3) == kLvcfmtCenter)
    format |= gfx::kDtCenter;
  return format;
}

void PaintHeader(gfx::DeviceContext& dc, const ListViewState& state, const ListViewLayout& layout,
                 const gfx::Rect& client) {
  const int height = layout.header_height();
  // The kLvsNoColumnHeader style gives a height of 0, so nothing is drawn.
  if (height == 0)
    return;
  dc.SetTextColor(GetSysColor(kColorBtnText));
  for (size_t column = 0; column < state.columns.size(); ++column) {
    const gfx::Rect button{layout.ColumnLeft(column), 0, layout.ColumnRight(column), height};
    // A zero-width column draws no button.
    if (button.empty())
      continue;
    dc.FillRect(button, GetSysColor(kColor3dFace));
    DrawRaisedEdge(dc, button);
    gfx::Rect text{button.left + kCellPadding, 0, button.right - kCellPadding, height};
    dc.DrawText(state.columns[column].text, &text, CellFormat(state.columns[column].format));
  }
  // The header goes on past the last column as an empty button.
  const gfx::Rect rest{layout.ColumnRight(state.columns.size() - 1), 0,
                       std::max(client.right, layout.ColumnRight(state.columns.size() - 1)),
                       height};
  if (!rest.empty()) {
    dc.FillRect(rest, GetSysColor(kColor3dFace));
    DrawRaisedEdge(dc, rest);
  }
}

void PaintRow(gfx::DeviceContext& dc, const ListViewState& state, const ListViewLayout& layout,
              int index, bool show_selection, bool enabled) {
  const ListViewItem& item = state.items[static_cast<size_t>(index)];
  const bool selected = show_selection && (item.state & kLvisSelected) != 0;
  const gfx::Rect label = layout.LabelRect(index);
  gfx::Rect highlight = label;
  if ((state.ex_style & kLvsExFullRowSelect) != 0) {
    // With full-row select, the highlight runs from the label's start to the end of the last
    // column, leaving out the check box.
    highlight = {label.left, label.top, layout.RowRect(index).right, label.bottom};
  } else if (!item.cells.empty()) {
    // Otherwise the highlight hugs the label text with padding on both sides, clipped to the first
    // column: text 40 wide gives 44 pixels from label.left.
    highlight.right =
        std::min(label.right, label.left + dc.GetTextExtent(item.cells[0]).cx + 2 * kLabelPadding);
  }
  const gfx::ColorRef normal_text = GetSysColor(enabled ? kColorWindowText : kColorGrayText);
  if (selected) {
    dc.FillRect(highlight, GetSysColor(state.basics.focused ? kColorHighlight : kColor3dFace));
  }
  // An item without a state image draws no box, even in a check-box list.
  if (layout.has_check_boxes() && StateImageOf(item.state) != 0) {
    const gfx::Rect box = layout.CheckBoxRect(index);
    DrawCheckBoxGlyph(dc, {box.left, box.top},
                      StateImageOf(item.state) == 2 ? CheckMark::kChecked : CheckMark::kNone,
                      !enabled);
  }
  // A cell past the column count is not drawn, and neither is a column past the item's cells.
  for (size_t column = 0; column < state.columns.size() && column < item.cells.size(); ++column) {
    // Without full-row select, only the label lies on the highlight.
    const bool in_highlight = selected && (column == 0 || (state.ex_style & kLvsExFullRowSelect));
    dc.SetTextColor(in_highlight && state.basics.focused ? GetSysColor(kColorHighlightText)
                                                         : normal_text);
    const int padding = column == 0 ? kLabelPadding : kCellPadding;
    const int left = column == 0 ? label.left : layout.ColumnLeft(column);
    gfx::Rect text{left + padding, label.top, layout.ColumnRight(column) - padding, label.bottom};
    if (!text.empty())
      dc.DrawText(item.cells[column], &text, CellFormat(state.columns[column].format));
  }
  // The focus rectangle follows the highlight area and is drawn only while the control has focus.
  if ((item.state & kLvisFocused) != 0 && state.basics.focused)
    DrawFocusRect(dc, highlight);
}

}  // namespace

void PaintListView(PLATFORM_HWND window, const ControlPaint& paint, const ListViewState& state) {
  gfx::DeviceContext& dc = *paint.dc();
  const uint32_t style = StyleOf(window);
  const ListViewLayout layout(state, style);
  dc.FillRect(paint.client(), GetSysColor(kColorWindow));
  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  if (!state.columns.empty())
    PaintHeader(dc, state, layout, paint.client());
  const bool show_selection = state.basics.focused || (style & kLvsShowSelAlways) != 0;
  const bool enabled = IsWindowEnabled(window);
  for (int index = 0; index < static_cast<int>(state.items.size()); ++index) {
    // Drawing stops at the first row that starts below the client area; there is no scrolling, so
    // no rows above it are skipped.
    if (layout.RowRect(index).top >= paint.client().bottom)
      break;
    PaintRow(dc, state, layout, index, show_selection, enabled);
  }
}

}  // namespace platform::ui
