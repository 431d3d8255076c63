/*
 * Implements the edit control on a per-window EditState. HandleEdit offers each message first to
 * the shared control handling, then to the EM_ messages, then to the window messages. A change to
 * state.text goes through TextChanged, which updates the window's own text, scrolls the caret into
 * view and notifies the parent around the repaint. A caret-only move goes through CaretMoved
 * instead. The layout is rebuilt from the shown text on each call, and only scroll_x and
 * first_line carry the view from one call to the next.
 */
#include "platform/ui/controls/edit_control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/edit_layout.h"
#include "platform/ui/controls/edit_painting.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"

namespace platform::ui {

namespace {

bool IsMultiline(PLATFORM_HWND window) {
  return (StyleOf(window) & kEsMultiline) != 0;
}

// Scrolls just far enough that the caret is in view.
void ScrollToCaret(EditState& state, PLATFORM_HWND window) {
  gfx::Rect client;
  GetClientRect(window, &client);
  const auto font = ControlFont(state.basics.font);
  const std::string shown = ShownText(state);
  const std::vector<EditLine> lines = SplitLines(shown, IsMultiline(window));
  const size_t line = LineOf(lines, state.text.caret());
  const std::vector<int> offsets = CharacterOffsets(*font, lines[line].text);
  // The caret's offset index is its distance from the line start, capped at the last offset. For
  // example, line start 10, caret 15 and a 3-character line (4 offsets) give index 3, the line's
  // full width.
  const int caret_x = offsets[std::min(state.text.caret() - lines[line].start, offsets.size() - 1)];
  // The usable width excludes both margins and one pixel for the caret, and is never below 1.
  const int width = std::max(client.width() - 2 * kEditMargin - 1, 1);
  // Scrolling left places the caret a third of the width in from the left edge rather than at it.
  // For example, caret 50, width 300 and scroll 200 give max(50 - 100, 0) = 0. Scrolling right
  // puts the caret exactly at the right edge.
  if (caret_x < state.scroll_x)
    state.scroll_x = std::max(caret_x - width / 3, 0);
  else if (caret_x > state.scroll_x + width)
    state.scroll_x = caret_x - width;
  // This counts how many whole lines fit below the top margin, at least 1, with the font height
  // guarded against 0. For example, 98 pixels after the margin with 16-pixel lines gives 6.
  const size_t visible_lines = static_cast<size_t>(
      std::max((client.height() - kEditMargin) / std::max(font->metrics().height, 1), 1));
  // first_line moves only as far as needed: up to the caret line, or down until the caret line is
  // the last visible one.
  if (line < state.first_line)
    state.first_line = line;
  else if (line >= state.first_line + visible_lines)
    state.first_line = line + 1 - visible_lines;
}

// Keeps the window's own copy of the text (which other threads read) in step, then tells the
// parent: EN_UPDATE before the new text is shown and EN_CHANGE after.
void TextChanged(EditState& state, PLATFORM_HWND window) {
  DefWindowProc(window, kWmSetText, 0, reinterpret_cast<intptr_t>(state.text.text().c_str()));
  // The scroll is fixed before the repaint so the new view already follows the caret.
  ScrollToCaret(state, window);
  NotifyParent(window, kEnUpdate);
  Repaint(window);
  NotifyParent(window, kEnChange);
}

void CaretMoved(EditState& state, PLATFORM_HWND window) {
  ScrollToCaret(state, window);
  Repaint(window);
}

// Typing: replaces the selection, within the limit.
void Type(EditState& state, PLATFORM_HWND window, std::string_view typed) {
  // The selection start is taken before the replacement. A change is then detected either by a
  // selection having existed or by the caret having moved past the start. Inserting nothing into
  // an empty selection therefore sends no EN_CHANGE.
  const size_t start = state.text.selection_start();
  const bool had_selection = start != state.text.selection_end();
  const bool whole = state.text.ReplaceSelection(typed, state.limit);
  if (had_selection || state.text.caret() != start) {
    state.modified = true;
    TextChanged(state, window);
  }
  // ReplaceSelection returns false when the typed text was cut at the limit. This is independent
  // of the check above, so a partial insert can send EN_CHANGE and then EN_MAXTEXT.
  if (!whole)
    NotifyParent(window, kEnMaxText);
}

void HandleChar(EditState& state, PLATFORM_HWND window, char c) {
  const uint32_t style = StyleOf(window);
  // A read-only edit drops every character, backspace included.
  if ((style & kEsReadOnly) != 0)
    return;
  const bool multiline = (style & kEsMultiline) != 0;
  if (c == '\b') {
    if (state.text.DeleteBackward()) {
      state.modified = true;
      TextChanged(state, window);
    }
  } else if (c == '\r' && multiline) {
    Type(state, window, "\r\n");
  } else if (c == '\t' && multiline) {
    Type(state, window, "\t");
  } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
    if ((style & kEsNumber) != 0 && (c < '0' || c > '9'))
      return;
    Type(state, window, std::string_view(&c, 1));
  }
}

// The start and end of the line holding the caret.
std::pair<size_t, size_t> CaretLine(const EditState& state, PLATFORM_HWND window) {
  // The end position stops before the line break, so End leaves the caret ahead of "\r\n".
  const std::vector<EditLine> lines = SplitLines(state.text.text(), IsMultiline(window));
  const EditLine& line = lines[LineOf(lines, state.text.caret())];
  return {line.start, line.start + line.text.size()};
}

bool HandleKeyDown(EditState& state, PLATFORM_HWND window, uintptr_t key) {
  const EditText& text = state.text;
  switch (key) {
    // With a selection, Left jumps to its start and Right to its end rather than stepping one
    // character.
    case kVkLeft:
      state.text.MoveCaret(text.selection_start() != text.selection_end()
                               ? text.selection_start()
                               : text.StepBack(text.caret()));
      break;
    case kVkRight:
      state.text.MoveCaret(text.selection_start() != text.selection_end()
                               ? text.selection_end()
                               : text.StepForward(text.caret()));
      break;
    case kVkHome:
      state.text.MoveCaret(CaretLine(state, window).first);
      break;
    case kVkEnd:
      state.text.MoveCaret(CaretLine(state, window).second);
      break;
    // Delete reports the key as handled even when it is read-only or nothing is deleted, so it
    // never reaches DefWindowProc. It skips CaretMoved because TextChanged already scrolls and
    // repaints.
    case kVkDelete:
      if ((StyleOf(window) & kEsReadOnly) == 0 && state.text.DeleteForward()) {
        state.modified = true;
        TextChanged(state, window);
      }
      return true;
    default:
      return false;
  }
  CaretMoved(state, window);
  return true;
}

// Puts the caret at the character nearest to a point of the client area.
void PlaceCaret(EditState& state, PLATFORM_HWND window, gfx::Point point) {
  const auto font = ControlFont(state.basics.font);
  const std::string shown = ShownText(state);
  const std::vector<EditLine> lines = SplitLines(shown, IsMultiline(window));
  // The row is the distance below the top margin (0 when above it) divided by the line height. For
  // example, 36 pixels with 16-pixel lines gives row 2. Counted from first_line, it is capped at
  // the last line.
  const int row = std::max(point.y - kEditMargin, 0) / std::max(font->metrics().height, 1);
  const size_t line = std::min(state.first_line + static_cast<size_t>(row), lines.size() - 1);
  const std::vector<int> offsets = CharacterOffsets(*font, lines[line].text);
  // The x coordinate is moved into line coordinates by removing the margin and adding the
  // horizontal scroll.
  state.text.MoveCaret(lines[line].start +
                       NearestPosition(offsets, point.x - kEditMargin + state.scroll_x));
  CaretMoved(state, window);
}

unsigned DialogCode(PLATFORM_HWND window, intptr_t lparam) {
  unsigned code = kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows;
  if (!IsMultiline(window))
    return code;
  // Multi-line edits also want all keys, so Enter and Tab reach HandleChar.
  code |= kDlgcWantAllKeys;
  // Enter (without ES_WANTRETURN) and Escape stay with the dialog, for its default and cancel
  // buttons.
  const auto* msg = reinterpret_cast<const Msg*>(lparam);
  if (msg != nullptr && msg->message == kWmKeyDown &&
      ((msg->wparam == kVkReturn && (StyleOf(window) & kEsWantReturn) == 0) ||
       msg->wparam == kVkEscape))
    code &= ~kDlgcWantAllKeys;
  return code;
}

intptr_t GetSelection(const EditState& state, uintptr_t wparam, intptr_t lparam) {
  const size_t start = state.text.selection_start();
  const size_t end = state.text.selection_end();
  if (auto* out = reinterpret_cast<uint32_t*>(wparam))
    *out = static_cast<uint32_t>(start);
  if (auto* out = reinterpret_cast<uint32_t*>(lparam))
    *out = static_cast<uint32_t>(end);
  // The pointers are filled in either way; only the packed result gives up, returning -1 when
  // start or end exceeds 0xFFFF (for example, start 70000).
  return start > 0xFFFF || end > 0xFFFF
             ? -1
             : MakeLparam(static_cast<int>(start), static_cast<int>(end));
}

std::optional<intptr_t> HandleEditMessage(EditState& state, PLATFORM_HWND window, unsigned message,
                                          uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kEmGetSel:
      return GetSelection(state, wparam, lparam);
    case kEmSetSel:
      // The values are cast to int32_t so that -1 arrives as -1 for Select.
      state.text.Select(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
      CaretMoved(state, window);
      return 0;
    case kEmReplaceSel: {
      const char* text = reinterpret_cast<const char*>(lparam);
      // There is no read-only check here. A null text acts as empty, which still removes a
      // selection.
      Type(state, window, text != nullptr ? text : "");
      return 0;
    }
    case kEmGetModify:
      return state.modified ? 1 : 0;
    case kEmSetModify:
      state.modified = wparam != 0;
      return 0;
    case kEmLimitText:
      // Both 0 and anything above kLargestEditLimit become kLargestEditLimit.
      state.limit =
          wparam != 0 ? std::min<uintptr_t>(wparam, kLargestEditLimit) : kLargestEditLimit;
      return 0;
    case kEmGetLimitText:
      return static_cast<intptr_t>(state.limit);
    case kEmSetPasswordChar:
      if (IsMultiline(window))
        return 0;
      state.password = static_cast<char>(wparam);
      // The ES_PASSWORD bit follows whether a character is set. CaretMoved re-scrolls and repaints
      // with the new shown text.
      ChangeStyle(window, kEsPassword, state.password != 0 ? kEsPassword : 0);
      CaretMoved(state, window);
      return 0;
    case kEmGetPasswordChar:
      // The unsigned char cast returns characters 0x80 and above as positive values.
      return static_cast<unsigned char>(state.password);
    case kEmSetReadOnly:
      ChangeStyle(window, kEsReadOnly, wparam != 0 ? kEsReadOnly : 0);
      Repaint(window);
      return 1;
    default:
      return std::nullopt;
  }
}

intptr_t HandleEdit(EditState& state, PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                    intptr_t lparam) {
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  if (const auto handled = HandleEditMessage(state, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case kWmCreate:
      state.text.SetText(WindowTextOf(window));
      // Both bits are compared, so a single-line password edit defaults to '*' and a multi-line
      // one gets none.
      if ((StyleOf(window) & (kEsPassword | kEsMultiline)) == kEsPassword)
        state.password = '*';
      return 0;
    case kWmSetText: {
      const char* text = reinterpret_cast<const char*>(lparam);
      state.text.SetText(text != nullptr ? text : "");
      // Setting the text resets the modified flag. TextChanged still sends EN_UPDATE and
      // EN_CHANGE.
      state.modified = false;
      TextChanged(state, window);
      return 1;
    }
    case kWmPaint: {
      // ControlPaint ends painting when it leaves this scope. If there is no context, nothing is
      // drawn and the result is still 0.
      const ControlPaint paint(window, state.basics.font);
      if (paint.dc() != nullptr)
        PaintEdit(window, paint, state);
      return 0;
    }
    case kWmGetDlgCode:
      return DialogCode(window, lparam);
    case kWmChar:
      HandleChar(state, window, static_cast<char>(wparam));
      return 0;
    case kWmKeyDown:
      return HandleKeyDown(state, window, wparam) ? 0
                                                  : DefWindowProc(window, message, wparam, lparam);
    case kWmLButtonDown:
    // A double click is handled like a single press: focus, then caret placement.
    case kWmLButtonDblClk:
      SetFocus(window);
      PlaceCaret(state, window, {GetXLparam(lparam), GetYLparam(lparam)});
      return 0;
    case kWmSetFocus:
      NotifyParent(window, kEnSetFocus);
      return 0;
    case kWmKillFocus:
      NotifyParent(window, kEnKillFocus);
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

// Messages for windows without EditState go to DefWindowProc inside RunControlProcedure.
intptr_t EditProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  return RunControlProcedure<EditState>(window, message, wparam, lparam, HandleEdit);
}

}  // namespace platform::ui
