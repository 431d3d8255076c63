/*
 * Runs the list box window class. A message goes first to the shared control handling, then to the
 * LB_ messages, then to mouse and keys, and only then to painting, the dialog code or
 * DefWindowProc. Items keep their strings and data values in order, and inserting and deleting
 * shift the selected index so it stays on the same item. Rows share one height, the font's, so
 * painting, hit testing and LB_GETITEMRECT all place row i at (i - top) × height.
 */
#include "platform/ui/controls/list_box_control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "platform/ui/ascii_case.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/double_click.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_geometry.h"

namespace platform::ui {
namespace {

// One row: its string and the value LB_SETITEMDATA stores, zero until set.
struct ListBoxItem {
  std::string text;
  intptr_t data = 0;
};

// selected is an item index or -1 for none; top is the index of the first row drawn.
struct ListBoxState {
  ControlBasics basics;
  std::vector<ListBoxItem> items;
  int selected = -1;
  int top = 0;
  bool pressing = false;  // between a press on an item and its release
  DoubleClickTracker double_click;
};

// Space between the left edge and an item's text.
constexpr int kTextIndent = 2;

int Count(const ListBoxState& state) {
  return static_cast<int>(state.items.size());
}

// Unsigned, so a wparam of -1 is never an index; Find and LB_SETCURSEL rely on this.
bool IsIndex(const ListBoxState& state, uintptr_t index) {
  return index < state.items.size();
}

int ItemHeight(const ListBoxState& state) {
  return std::max(ControlFont(state.basics.font)->metrics().height, 1);
}

// Whole rows only, at least 1: a client 50 pixels high with 16-pixel rows gives 3.
int VisibleRows(const ListBoxState& state, PLATFORM_HWND window) {
  gfx::Rect client;
  GetClientRect(window, &client);
  return std::max(client.height() / ItemHeight(state), 1);
}

char FoldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-blind order for LBS_SORT: "apple" sorts before "Banana" since 'a' < 'b' once folded.
bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

// Scrolls as little as possible: an item above the view becomes the top row, one below it the
// bottom row, so with top 0 and 3 rows item 5 makes top 3.
void EnsureVisible(ListBoxState& state, PLATFORM_HWND window, int index) {
  if (index < 0)
    return;
  if (index < state.top)
    state.top = index;
  else if (index >= state.top + VisibleRows(state, window))
    state.top = index - VisibleRows(state, window) + 1;
}

// Callers pass an index from 0 to Count; a null string becomes an empty item. The selection
// follows its item: selected 2 with an insert at 1 becomes 3.
int Insert(ListBoxState& state, PLATFORM_HWND window, int index, const char* text) {
  ListBoxItem item{text != nullptr ? text : "", 0};
  state.items.insert(state.items.begin() + index, std::move(item));
  if (state.selected >= index)
    ++state.selected;
  Repaint(window);
  return index;
}

// Binary search for the last place the string fits, after any items equal to it ignoring case: "b"
// in ["a", "B", "c"] goes to 2. The answer is only right when the items are already in this order.
int SortedPlace(const ListBoxState& state, const char* text) {
  const std::string_view key = text != nullptr ? text : "";
  const auto place = std::upper_bound(
      state.items.begin(), state.items.end(), key,
      [](std::string_view k, const ListBoxItem& item) { return LessIgnoringCase(k, item.text); });
  return static_cast<int>(place - state.items.begin());
}

// Returns the count left. Deleting the selected item leaves none selected, and top is pulled back
// so it never points past the last item, or to 0 when the list is empty.
intptr_t Delete(ListBoxState& state, PLATFORM_HWND window, uintptr_t index) {
  if (!IsIndex(state, index))
    return kLbErr;
  const int removed = static_cast<int>(index);
  state.items.erase(state.items.begin() + removed);
  if (state.selected == removed)
    state.selected = -1;
  else if (state.selected > removed)
    --state.selected;
  state.top = std::clamp(state.top, 0, std::max(Count(state) - 1, 0));
  Repaint(window);
  return Count(state);
}

// The first item after 'after' (wrapping round to it) whose text passes 'matches'.
template <typename Matches>
intptr_t Find(const ListBoxState& state, uintptr_t after, Matches matches) {
  const int count = Count(state);
  const int start = IsIndex(state, after) ? static_cast<int>(after) + 1 : 0;
  for (int step = 0; step < count; ++step) {
    // Starts just past 'after', or at 0 when it is not an index such as -1, and wraps: with 4
    // items and after 2 the order is 3, 0, 1, 2. With no items the loop never runs, so there is no
    // modulo by zero and the answer is LB_ERR.
    const int index = (start + step) % count;
    if (matches(state.items[static_cast<size_t>(index)].text))
      return index;
  }
  return kLbErr;
}

// Scrolls into view even when already selected but repaints only on a change; -1 clears the
// selection.
void Select(ListBoxState& state, PLATFORM_HWND window, int index) {
  EnsureVisible(state, window, index);
  if (index != state.selected) {
    state.selected = index;
    Repaint(window);
  }
}

// y is in client pixels counted from top: y 40 with 16-pixel rows and top 3 is item 5, or -1 past
// the last item.
int ItemAt(const ListBoxState& state, int y) {
  if (y < 0)
    return -1;
  const int index = state.top + y / ItemHeight(state);
  return index < Count(state) ? index : -1;
}

void NotifyIfAsked(PLATFORM_HWND window, unsigned code) {
  if ((StyleOf(window) & kLbsNotify) != 0)
    NotifyParent(window, code);
}

void Paint(PLATFORM_HWND window, const ListBoxState& state) {
  const ControlPaint paint(window, state.basics.font);
  gfx::DeviceContext* dc = paint.dc();
  if (dc == nullptr)
    return;
  FillWithBrush(
      *dc, paint.client(),
      ExchangeControlColors(window, paint.hdc(), kWmCtlColorListBox, GetSysColor(kColorWindow)));
  // The DC's text colour before any row is drawn; unselected rows go back to it after a
  // highlighted row changed it.
  const gfx::ColorRef text_color = dc->GetTextColor();
  const int height = ItemHeight(state);
  // Stops at the first row whose top edge is at or below the client bottom, so only visible rows
  // are drawn.
  for (int index = std::max(state.top, 0); index < Count(state); ++index) {
    const int top = (index - state.top) * height;
    if (top >= paint.client().bottom)
      break;
    const gfx::Rect row{0, top, paint.client().right, top + height};
    const bool selected = index == state.selected;
    if (selected) {
      dc->FillRect(row, GetSysColor(kColorHighlight));
      dc->SetTextColor(GetSysColor(kColorHighlightText));
    } else {
      dc->SetTextColor(text_color);
    }
    const gfx::BackgroundMode mode = dc->SetBkMode(gfx::BackgroundMode::kTransparent);
    gfx::Rect text{row.left + kTextIndent, row.top, row.right, row.bottom};
    dc->DrawText(state.items[static_cast<size_t>(index)].text, &text,
                 gfx::kDtSingleLine | gfx::kDtNoPrefix | gfx::kDtVCenter);
    dc->SetBkMode(mode);
    if (selected && state.basics.focused)
      DrawFocusRect(*dc, row);
  }
}

std::optional<intptr_t> HandleListMessage(ListBoxState& state, PLATFORM_HWND window,
                                          unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Only the messages that carry a string read lparam as one.
  const char* text = reinterpret_cast<const char*>(lparam);
  const auto key = [text] { return std::string_view(text != nullptr ? text : ""); };
  switch (message) {
    case kLbAddString:
      return Insert(state, window,
                    (StyleOf(window) & kLbsSort) != 0 ? SortedPlace(state, text) : Count(state),
                    text);
    case kLbInsertString: {
      // Read as 32-bit signed, so -1 of either width means the end; Count itself also appends,
      // anything beyond it is LB_ERR.
      const auto index = static_cast<int32_t>(wparam);
      if (index == -1)
        return Insert(state, window, Count(state), text);
      return index >= 0 && index <= Count(state) ? Insert(state, window, index, text) : kLbErr;
    }
    case kLbDeleteString:
      return Delete(state, window, wparam);
    case kLbResetContent:
      state.items.clear();
      state.selected = -1;
      state.top = 0;
      Repaint(window);
      return 0;
    case kLbGetCount:
      return Count(state);
    case kLbGetText: {
      if (!IsIndex(state, wparam) || text == nullptr)
        return kLbErr;
      const std::string& item = state.items[wparam].text;
      std::copy(item.begin(), item.end(), reinterpret_cast<char*>(lparam));
      reinterpret_cast<char*>(lparam)[item.size()] = '\0';
      return static_cast<intptr_t>(item.size());
    }
    case kLbGetTextLen:
      return IsIndex(state, wparam) ? static_cast<intptr_t>(state.items[wparam].text.size())
                                    : kLbErr;
    case kLbSetCurSel:
      // -1 clears the selection yet still answers LB_ERR; any other index out of range leaves the
      // selection as it is.
      if (!IsIndex(state, wparam)) {
        if (static_cast<int32_t>(wparam) == -1)
          Select(state, window, -1);
        return kLbErr;
      }
      Select(state, window, static_cast<int>(wparam));
      return state.selected;
    case kLbGetCurSel:
      return state.selected;
    case kLbFindString:
      // Prefix match: "ap" finds "Apple", while an item shorter than the prefix never matches.
      return Find(state, wparam, [prefix = key()](std::string_view item) {
        return item.size() >= prefix.size() &&
               EqualsIgnoringAsciiCase(item.substr(0, prefix.size()), prefix);
      });
    case kLbFindStringExact:
      return Find(state, wparam, [whole = key()](std::string_view item) {
        return EqualsIgnoringAsciiCase(item, whole);
      });
    case kLbSetItemData:
      if (!IsIndex(state, wparam))
        return kLbErr;
      state.items[wparam].data = lparam;
      return kLbOkay;
    case kLbGetItemData:
      return IsIndex(state, wparam) ? state.items[wparam].data : kLbErr;
    case kLbSetTopIndex:
      if (!IsIndex(state, wparam))
        return kLbErr;
      state.top = static_cast<int>(wparam);
      Repaint(window);
      return kLbOkay;
    case kLbGetTopIndex:
      return state.top;
    case kLbGetItemHeight:
      return ItemHeight(state);
    case kLbGetItemRect: {
      auto* rect = reinterpret_cast<gfx::Rect*>(lparam);
      if (!IsIndex(state, wparam) || rect == nullptr)
        return kLbErr;
      gfx::Rect client;
      GetClientRect(window, &client);
      // Relative to the client, so rows above the view get negative coordinates: with top 2 and
      // 16-pixel rows item 0 starts at -32.
      const int top = (static_cast<int>(wparam) - state.top) * ItemHeight(state);
      *rect = {0, top, client.right, top + ItemHeight(state)};
      return kLbOkay;
    }
    default:
      return std::nullopt;
  }
}

// A press on an item selects it and captures the mouse, moves drag the selection, and the release
// sends LBN_SELCHANGE. A press the tracker counts as a second click sends LBN_DBLCLK instead,
// without selecting or capturing; presses below the last item only take the focus.
std::optional<intptr_t> HandleInput(ListBoxState& state, PLATFORM_HWND window, unsigned message,
                                    uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kWmLButtonDown: {
      SetFocus(window);
      const int index = ItemAt(state, GetYLparam(lparam));
      if (index < 0)
        return 0;
      if (state.double_click.Press(index)) {
        NotifyIfAsked(window, kLbnDblClk);
        return 0;
      }
      Select(state, window, index);
      state.pressing = true;
      SetCapture(window);
      return 0;
    }
    case kWmMouseMove:
      if (state.pressing) {
        const int index = ItemAt(state, GetYLparam(lparam));
        if (index >= 0)
          Select(state, window, index);
      }
      return 0;
    case kWmLButtonUp:
      if (!state.pressing)
        return 0;
      state.pressing = false;
      if (GetCapture() == window)
        ReleaseCapture();
      NotifyIfAsked(window, kLbnSelChange);
      return 0;
    case kWmLButtonDblClk:
      NotifyIfAsked(window, kLbnDblClk);
      return 0;
    case kWmCaptureChanged:
      state.pressing = false;
      return 0;
    case kWmKeyDown: {
      // Moves from the selection; with none, Up and Down both land on 0. On an empty list Down and
      // End give -1 and nothing happens; keys other than these four go on to DefWindowProc.
      int index = state.selected;
      if (wparam == kVkUp)
        index = std::max(index - 1, 0);
      else if (wparam == kVkDown)
        index = std::min(index + 1, Count(state) - 1);
      else if (wparam == kVkHome)
        index = 0;
      else if (wparam == kVkEnd)
        index = Count(state) - 1;
      else
        return std::nullopt;
      // Only a real change selects, scrolls and notifies, so holding Down on the last item sends
      // nothing.
      if (index >= 0 && index < Count(state) && index != state.selected) {
        Select(state, window, index);
        NotifyIfAsked(window, kLbnSelChange);
      }
      return 0;
    }
    default:
      return std::nullopt;
  }
}

intptr_t HandleListBox(ListBoxState& state, PLATFORM_HWND window, unsigned message,
                       uintptr_t wparam, intptr_t lparam) {
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  if (const auto handled = HandleListMessage(state, window, message, wparam, lparam))
    return *handled;
  if (const auto handled = HandleInput(state, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case kWmPaint:
      Paint(window, state);
      return 0;
    case kWmGetDlgCode:
      return kDlgcWantArrows | kDlgcWantChars;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

intptr_t ListBoxProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                          intptr_t lparam) {
  return RunControlProcedure<ListBoxState>(window, message, wparam, lparam, HandleListBox);
}

}  // namespace platform::ui
