/*
 * PaintEdit draws the visible lines from first_line down, each in the colours agreed with the
 * parent. It then draws over the selected part in the highlight colours and, when focused, draws a
 * one-pixel caret. A read-only or disabled edit asks with WM_CTLCOLORSTATIC over the face colour,
 * and any other edit asks with WM_CTLCOLOREDIT over the window colour. Positions come from
 * SplitLines and CharacterOffsets, the same layout functions the control uses to place and scroll
 * the caret.
 */
#include "platform/ui/controls/edit_painting.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/edit_layout.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

constexpr unsigned kLineFormat = gfx::kDtSingleLine | gfx::kDtExpandTabs | gfx::kDtNoPrefix;

// The selected part of one line, drawn over the line in the highlight colours.
void PaintSelection(gfx::DeviceContext& dc, const EditLine& line, const std::vector<int>& offsets,
                    size_t start, size_t end, int x, int top) {
  const size_t line_end = line.start + line.text.size();
  // Nothing is drawn for a selection that ends before the line, starts after it or is empty. For
  // example, with line start 10 and 5 characters (end 15), selection 12 to 20 gives from 2, to 5,
  // plus the extra room for the selected break.
  if (end <= line.start || start > line_end || start == end)
    return;
  const size_t from = std::max(start, line.start) - line.start;
  const size_t to = std::min(end, line_end) - line.start;
  // A selected line break shows as a little highlighted room at the end of the line.
  const int extra = end > line_end ? dc.font().metrics().average_char_width : 0;
  const int height = dc.font().metrics().height;
  dc.FillRect({x + offsets[from], top, x + offsets[to] + extra, top + height},
              GetSysColor(kColorHighlight));
  dc.SetTextColor(GetSysColor(kColorHighlightText));
  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  // The selected characters again, in pieces between tabs so that each lands in its place.
  size_t piece = from;
  while (piece < to) {
    // Each piece runs to the next tab or to 'to', and the tab itself is skipped. With "a\tbc"
    // fully selected, "a" is drawn at offsets[0] and "bc" at offsets[2].
    const size_t tab = std::min(line.text.find('\t', piece), to);
    gfx::Rect area{x + offsets[piece], top, x + offsets[tab] + 1, top + height};
    dc.DrawText(line.text.substr(piece, tab - piece), &area, kLineFormat);
    piece = tab + 1;
  }
}

}  // namespace

void PaintEdit(PLATFORM_HWND window, const ControlPaint& paint, const EditState& state) {
  gfx::DeviceContext& dc = *paint.dc();
  const uint32_t style = StyleOf(window);
  // Read-only and disabled edits share the grey field and the static message.
  const bool grey_field = (style & kEsReadOnly) != 0 || !IsWindowEnabled(window);
  const gfx::Brush brush =
      ExchangeControlColors(window, paint.hdc(), grey_field ? kWmCtlColorStatic : kWmCtlColorEdit,
                            GetSysColor(grey_field ? kColor3dFace : kColorWindow));
  FillWithBrush(dc, paint.client(), brush);
  // The selection changes colours line by line; each line starts from the agreed ones.
  const gfx::ColorRef text_color = dc.GetTextColor();
  const gfx::BackgroundMode mode = dc.GetBkMode();

  const std::string shown = ShownText(state);
  const bool multiline = (style & kEsMultiline) != 0;
  const std::vector<EditLine> lines = SplitLines(shown, multiline);
  const int height = dc.font().metrics().height;
  // The selection shows only while focused or with ES_NOHIDESEL; the caret shows only while
  // focused.
  const bool show_selection = state.basics.focused || (style & kEsNoHideSel) != 0;
  const int x = kEditMargin - state.scroll_x;
  const size_t caret_line = LineOf(lines, state.text.caret());
  // Drawing stops at the first line whose top falls below the client area.
  for (size_t i = state.first_line; i < lines.size(); ++i) {
    const int top = kEditMargin + static_cast<int>(i - state.first_line) * height;
    if (top >= paint.client().bottom)
      break;
    const std::vector<int> offsets = CharacterOffsets(dc.font(), lines[i].text);
    // The agreed colours are restored because PaintSelection on the previous line switched them to
    // the highlight colours.
    dc.SetTextColor(text_color);
    dc.SetBkMode(mode);
    // The drawing area spans the line's full width, taken from its last offset.
    gfx::Rect area{x, top, x + offsets.back() + 1, top + height};
    dc.DrawText(lines[i].text, &area, kLineFormat);
    if (show_selection) {
      PaintSelection(dc, lines[i], offsets, state.text.selection_start(),
                     state.text.selection_end(), x, top);
    }
    if (state.basics.focused && i == caret_line) {
      const int caret_x =
          x + offsets[std::min(state.text.caret() - lines[i].start, offsets.size() - 1)];
      dc.FillRect({caret_x, top, caret_x + 1, top + height}, GetSysColor(kColorWindowText));
    }
  }
}

}  // namespace platform::ui
