/*
 * Runs the list view window class. A message goes first to the shared control handling, then to
 * the LVM_ messages, then to painting, clicks and keys, and the rest to DefWindowProc. Columns,
 * items with their cells, the extended style and the double-click tracker live in ListViewState.
 * Every question of position, such as row and label rectangles, hit tests and which column holds
 * an x, is answered by a ListViewLayout built from the state and window style when it is needed.
 * Clicks and keys change selection or check boxes and then notify the parent.
 */
#include "platform/ui/controls/list_view_control.h"

#include <algorithm>
#include <optional>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/list_view_items.h"
#include "platform/ui/controls/list_view_layout.h"
#include "platform/ui/controls/list_view_painting.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/text_buffer.h"

namespace platform::ui {
namespace {

int Count(const ListViewState& state) {
  return static_cast<int>(state.items.size());
}

// A null request or negative index gives -1; a larger index is clamped so the column is appended.
// Only the fields named in mask are taken, and a negative width becomes 0.
int InsertColumn(ListViewState& state, PLATFORM_HWND window, uintptr_t wparam,
                 const LvColumn* request) {
  const auto requested = static_cast<int32_t>(wparam);
  if (request == nullptr || requested < 0)
    return -1;
  const size_t index = std::min(static_cast<size_t>(requested), state.columns.size());
  ListViewColumn column;
  if ((request->mask & kLvcfText) != 0 && request->text != nullptr)
    column.text = request->text;
  if ((request->mask & kLvcfWidth) != 0)
    column.width = std::max(request->cx, 0);
  if ((request->mask & kLvcfFmt) != 0)
    column.format = request->fmt;
  state.columns.insert(state.columns.begin() + static_cast<std::ptrdiff_t>(index),
                       std::move(column));
  // Cells stay with their columns.
  for (ListViewItem& item : state.items) {
    // An item with cells up to the new column gets an empty cell there, while a shorter one is
    // only padded; each ends with at least one cell per column, so ["a", "b"] with a column
    // inserted at 0 becomes ["", "a", "b"].
    if (index < item.cells.size())
      item.cells.insert(item.cells.begin() + static_cast<std::ptrdiff_t>(index), std::string());
    item.cells.resize(std::max(item.cells.size(), state.columns.size()));
  }
  Repaint(window);
  return static_cast<int>(index);
}

uint32_t SetExtendedStyle(ListViewState& state, PLATFORM_HWND window, uintptr_t mask,
                          intptr_t styles) {
  const uint32_t previous = state.ex_style;
  // A zero mask means all bits; with previous 0x5, mask 0x4 and styles 0 the result is 0x1. The
  // old style is returned.
  const uint32_t bits = mask != 0 ? static_cast<uint32_t>(mask) : 0xFFFFFFFF;
  state.ex_style = (previous & ~bits) | (static_cast<uint32_t>(styles) & bits);
  // Turning check boxes on gives every item an unchecked box.
  if ((state.ex_style & kLvsExCheckboxes) != 0 && (previous & kLvsExCheckboxes) == 0) {
    for (ListViewItem& item : state.items) {
      if (StateImageOf(item.state) == 0)
        item.state |= IndexToStateImageMask(1);
    }
  }
  Repaint(window);
  return previous;
}

bool GetItemRect(const ListViewState& state, PLATFORM_HWND window, uintptr_t index,
                 gfx::Rect* rect) {
  if (rect == nullptr || index >= state.items.size())
    return false;
  const ListViewLayout layout(state, StyleOf(window));
  const int item = static_cast<int>(index);
  *rect = rect->left == kLvirLabel ? layout.LabelRect(item) : layout.RowRect(item);
  return true;
}

std::optional<intptr_t> HandleListViewMessage(ListViewState& state, PLATFORM_HWND window,
                                              unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Read for every message but used only by those that take an LvItem.
  auto* item = reinterpret_cast<LvItem*>(lparam);
  switch (message) {
    case kLvmInsertColumn:
      return InsertColumn(state, window, wparam, reinterpret_cast<const LvColumn*>(lparam));
    case kLvmGetColumnWidth:
      return wparam < state.columns.size() ? state.columns[wparam].width : 0;
    case kLvmSetColumnWidth:
      // The width is the signed low part of lparam; a negative one or an unknown column is refused
      // with 0.
      if (wparam >= state.columns.size() || GetXLparam(lparam) < 0)
        return 0;
      state.columns[wparam].width = GetXLparam(lparam);
      Repaint(window);
      return 1;
    case kLvmInsertItem:
      return item != nullptr ? InsertItem(state, window, *item) : -1;
    case kLvmSetItem:
      return item != nullptr && SetItem(state, window, *item) ? 1 : 0;
    case kLvmGetItem:
      return item != nullptr && GetItem(state, *item) ? 1 : 0;
    case kLvmSetItemText: {
      if (item == nullptr || wparam >= state.items.size())
        return 0;
      // A copy narrowed to the text field, with the item taken from wparam rather than the
      // caller's item field.
      LvItem text_only = *item;
      text_only.mask = kLvifText;
      text_only.item = static_cast<int>(wparam);
      return SetItem(state, window, text_only) ? 1 : 0;
    }
    case kLvmGetItemText: {
      if (item == nullptr)
        return 0;
      // A missing item, a negative sub_item or a column the item has no cell for all copy an empty
      // string.
      if (wparam >= state.items.size() || item->sub_item < 0)
        return CopyToBuffer("", item->text, item->text_max);
      const ListViewItem& entry = state.items[wparam];
      const auto column = static_cast<size_t>(item->sub_item);
      return CopyToBuffer(column < entry.cells.size() ? entry.cells[column] : "", item->text,
                          item->text_max);
    }
    case kLvmSetItemState:
      return item != nullptr && SetItemState(state, window, static_cast<int32_t>(wparam),
                                             item->state, item->state_mask)
                 ? 1
                 : 0;
    case kLvmGetItemState:
      // lparam is a mask; only the item's state bits within it are returned.
      return wparam < state.items.size() ? state.items[wparam].state & static_cast<unsigned>(lparam)
                                         : 0;
    case kLvmGetNextItem:
      return NextItem(state, static_cast<int32_t>(wparam), static_cast<unsigned>(lparam));
    case kLvmGetItemCount:
      return Count(state);
    case kLvmGetSelectedCount:
      return std::count_if(state.items.begin(), state.items.end(), [](const ListViewItem& entry) {
        return (entry.state & kLvisSelected) != 0;
      });
    case kLvmDeleteItem:
      return DeleteItem(state, window, static_cast<int32_t>(wparam)) ? 1 : 0;
    case kLvmDeleteAllItems:
      DeleteAllItems(state, window);
      return 1;
    case kLvmGetItemRect:
      return GetItemRect(state, window, wparam, reinterpret_cast<gfx::Rect*>(lparam)) ? 1 : 0;
    case kLvmHitTest: {
      auto* info = reinterpret_cast<LvHitTestInfo*>(lparam);
      if (info == nullptr)
        return -1;
      const ListViewLayout layout(state, StyleOf(window));
      info->item = layout.HitTest(info->pt, &info->flags);
      // sub_item is 0, not -1, when the point lies beyond every column; the answer is the item the
      // layout found.
      info->sub_item = std::max(layout.ColumnAt(info->pt.x), 0);
      return info->item;
    }
    case kLvmSetExtendedListViewStyle:
      return SetExtendedStyle(state, window, wparam, lparam);
    case kLvmGetExtendedListViewStyle:
      return state.ex_style;
    default:
      return std::nullopt;
  }
}

void SendClick(PLATFORM_HWND window, unsigned code, int item, int column, gfx::Point point) {
  NmItemActivate notice;
  notice.hdr.code = code;
  notice.item = item;
  notice.sub_item = column;
  notice.action = point;
  SendNotify(window, notice.hdr);
}

void HandleClick(ListViewState& state, PLATFORM_HWND window, gfx::Point point) {
  SetFocus(window);
  const ListViewLayout layout(state, StyleOf(window));
  const int column = layout.ColumnAt(point.x);
  // A press in the header band only reports a column click, when over a column, and changes no
  // selection.
  if (point.y < layout.header_height()) {
    if (column >= 0) {
      NmListView notice;
      notice.hdr.code = kLvnColumnClick;
      notice.sub_item = column;
      SendNotify(window, notice.hdr);
    }
    return;
  }
  unsigned flags = 0;
  const int index = layout.HitTest(point, &flags);
  // A hit on the state icon toggles the check box; otherwise the tracker decides between a double
  // click, which sends NM_DBLCLK alone, and a first click, which selects only this item. The
  // toggle and the single click both end with NM_CLICK, a missing column reported as 0.
  if (flags == kLvhtOnItemStateIcon) {
    ToggleCheckBox(state, window, index, point);
  } else if (state.double_click.Press(index)) {
    SendClick(window, kNmDblClk, index, std::max(column, 0), point);
    return;
  } else {
    SelectOnly(state, window, index, point);
  }
  SendClick(window, kNmClick, index, std::max(column, 0), point);
}

void HandleKey(ListViewState& state, PLATFORM_HWND window, uintptr_t key) {
  // Moves from the focused item; if NextItem gives -1, Up and Down both reach 0 when there are
  // items. An empty list makes last -1, so no target passes the check.
  const int focused = NextItem(state, -1, kLvniFocused);
  const int last = Count(state) - 1;
  int target = focused;
  switch (key) {
    case kVkUp:
      target = std::max(focused - 1, 0);
      break;
    case kVkDown:
      target = std::min(focused + 1, last);
      break;
    case kVkHome:
      target = 0;
      break;
    case kVkEnd:
      target = last;
      break;
    // Space toggles the focused item's check box only when check boxes are on, and never changes
    // the selection.
    case kVkSpace:
      if ((state.ex_style & kLvsExCheckboxes) != 0)
        ToggleCheckBox(state, window, focused);
      return;
    // Other keys are dropped here; HandleListView still answers 0, so they never reach
    // DefWindowProc.
    default:
      return;
  }
  if (target >= 0 && target <= last)
    SelectOnly(state, window, target);
}

intptr_t HandleListView(ListViewState& state, PLATFORM_HWND window, unsigned message,
                        uintptr_t wparam, intptr_t lparam) {
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  if (const auto handled = HandleListViewMessage(state, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case kWmPaint: {
      const ControlPaint paint(window, state.basics.font);
      // Nothing is painted when no DC was obtained, yet the message is still answered 0.
      if (paint.dc() != nullptr)
        PaintListView(window, paint, state);
      return 0;
    }
    case kWmGetDlgCode:
      // Keeps arrows and characters for the control rather than for dialog navigation.
      return kDlgcWantArrows | kDlgcWantChars;
    case kWmLButtonDown:
      HandleClick(state, window, {GetXLparam(lparam), GetYLparam(lparam)});
      return 0;
    case kWmKeyDown:
      HandleKey(state, window, wparam);
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

intptr_t ListViewProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                           intptr_t lparam) {
  return RunControlProcedure<ListViewState>(window, message, wparam, lparam, HandleListView);
}

}  // namespace platform::ui
