/*
 * Carries out a list view's item messages and its click-driven state changes on a ListViewState,
 * sending notifications to the parent through SendNotify. Every state change passes through
 * ChangeOne, which works out the new bits, asks with LVN_ITEMCHANGING, checks the item again
 * because the parent may have altered the list during that call, then stores the state, repaints
 * and sends LVN_ITEMCHANGED. SetItemState, SelectOnly and ToggleCheckBox build on it, and
 * ClearOthers first strips selection or focus from the other items so that focus moves rather than
 * spreads. Insertion notifies after the item is in place; deletion notifies before it is erased.
 */
#include "platform/ui/controls/list_view_items.h"

#include <algorithm>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/text_buffer.h"

namespace platform::ui {
namespace {

// True only for 0 to size-1, so -1 and any index past the end are rejected as out of range.
bool IsIndex(const ListViewState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.items.size());
}

// Only the code, item and lparam are filled in; the state fields stay zero. It returns the
// parent's answer, which DeleteAllItems reads.
intptr_t NotifyItem(PLATFORM_HWND window, unsigned code, int index, intptr_t lparam) {
  NmListView notice;
  notice.hdr.code = code;
  notice.item = index;
  notice.lparam = lparam;
  return SendNotify(window, notice.hdr);
}

// One item's change, asked for and reported.
bool ChangeOne(ListViewState& state, PLATFORM_HWND window, int index, unsigned bits, unsigned mask,
               gfx::Point action) {
  if (!IsIndex(state, index))
    return false;
  const ListViewItem& item = state.items[static_cast<size_t>(index)];
  const unsigned old_state = item.state;
  // Only the bits under the mask change; for example, old 0x1002 with bits 0x0001 and mask 0x0003
  // gives (0x1002 & ~3) | 1 = 0x1001.
  const unsigned new_state = (old_state & ~mask) | (bits & mask);
  // An unchanged state sends no notifications and still counts as success.
  if (new_state == old_state)
    return true;
  NmListView notice;
  notice.hdr.code = kLvnItemChanging;
  notice.item = index;
  notice.new_state = new_state;
  notice.old_state = old_state;
  notice.changed = kLvifState;
  notice.action = action;
  notice.lparam = item.lparam;
  // A non-zero answer refuses the change, and the refusal is reported as false.
  if (SendNotify(window, notice.hdr) != 0)
    return false;
  // The parent may have changed the list while it was asked.
  if (!IsIndex(state, index) || state.items[static_cast<size_t>(index)].state != old_state)
    return false;
  // The item is indexed again rather than reached through 'item', because the parent's handler may
  // have changed the vector that reference points into.
  state.items[static_cast<size_t>(index)].state = new_state;
  Repaint(window);
  // The same notice is reused, so LVN_ITEMCHANGED carries the same old and new state, action and
  // lparam as the request.
  notice.hdr.code = kLvnItemChanged;
  SendNotify(window, notice.hdr);
  return true;
}

// Takes 'bits' (under 'mask') from every item but 'keep'.
void ClearOthers(ListViewState& state, PLATFORM_HWND window, int keep, unsigned bits,
                 gfx::Point action) {
  // The size is read again on each pass because every ChangeOne notifies the parent, which may
  // change the list; refusals are ignored here.
  for (int other = 0; other < static_cast<int>(state.items.size()); ++other) {
    if (other != keep && (state.items[static_cast<size_t>(other)].state & bits) != 0)
      ChangeOne(state, window, other, 0, bits, action);
  }
}

// Cells only grow, so asking for fewer columns never drops text that is already stored.
void SetCells(ListViewItem& item, size_t columns) {
  item.cells.resize(std::max(columns, item.cells.size()));
}

}  // namespace

bool SetItemState(ListViewState& state, PLATFORM_HWND window, int index, unsigned bits,
                  unsigned mask, gfx::Point action) {
  // -1 changes each item in turn, each with its own notification pair, and skips the clearing
  // below; refused items do not change the true result.
  if (index == -1) {
    for (int each = 0; each < static_cast<int>(state.items.size()); ++each)
      ChangeOne(state, window, each, bits, mask, action);
    return true;
  }
  if (!IsIndex(state, index))
    return false;
  const unsigned setting = bits & mask;
  // Other items are cleared before the target changes, so their notifications come first; a
  // refused clear does not stop the target from changing.
  if ((setting & kLvisSelected) != 0 && (StyleOf(window) & kLvsSingleSel) != 0)
    ClearOthers(state, window, index, kLvisSelected, action);
  if ((setting & kLvisFocused) != 0)
    ClearOthers(state, window, index, kLvisFocused, action);
  return ChangeOne(state, window, index, bits, mask, action);
}

// With -1, 'keep' matches no item, so every selection is removed while focus is left as it is.
void SelectOnly(ListViewState& state, PLATFORM_HWND window, int index, gfx::Point action) {
  ClearOthers(state, window, index, kLvisSelected, action);
  if (index >= 0) {
    ClearOthers(state, window, index, kLvisFocused, action);
    ChangeOne(state, window, index, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused,
              action);
  }
}

void ToggleCheckBox(ListViewState& state, PLATFORM_HWND window, int index, gfx::Point action) {
  if (!IsIndex(state, index))
    return;
  // Checked (2) becomes unchecked (1); anything else, including no image (0), becomes checked.
  const unsigned image = StateImageOf(state.items[static_cast<size_t>(index)].state) == 2 ? 1 : 2;
  ChangeOne(state, window, index, IndexToStateImageMask(image), kLvisStateImageMask, action);
}

int InsertItem(ListViewState& state, PLATFORM_HWND window, const LvItem& request) {
  // Only sub-item 0 creates an item. A negative position fails, while a position past the end
  // appends: item 10 in a list of 3 goes to index 3.
  if (request.sub_item != 0 || request.item < 0)
    return -1;
  const int index = std::min(request.item, static_cast<int>(state.items.size()));
  ListViewItem item;
  // At least one cell is made, so the label has a slot even when there are no columns.
  SetCells(item, std::max<size_t>(state.columns.size(), 1));
  if ((request.mask & kLvifText) != 0 && request.text != nullptr)
    item.cells[0] = request.text;
  if ((request.mask & kLvifParam) != 0)
    item.lparam = request.lparam;
  if ((request.mask & kLvifState) != 0)
    item.state = request.state & request.state_mask;
  // In a check-box list, an item inserted without a state image gets the unchecked one.
  if ((state.ex_style & kLvsExCheckboxes) != 0 && StateImageOf(item.state) == 0)
    item.state |= IndexToStateImageMask(1);
  // The lparam is copied out because 'item' is moved from by the insert.
  const intptr_t lparam = item.lparam;
  state.items.insert(state.items.begin() + index, std::move(item));
  Repaint(window);
  NotifyItem(window, kLvnInsertItem, index, lparam);
  return index;
}

bool SetItem(ListViewState& state, PLATFORM_HWND window, const LvItem& request) {
  if (!IsIndex(state, request.item) || request.sub_item < 0)
    return false;
  const auto column = static_cast<size_t>(request.sub_item);
  // Sub-item 0 is allowed even with no columns; any other sub-item must name an existing column.
  if (column > 0 && column >= state.columns.size())
    return false;
  ListViewItem& item = state.items[static_cast<size_t>(request.item)];
  if ((request.mask & kLvifText) != 0) {
    // The cells grow to reach the column: sub-item 3 of an item with one cell gives four cells,
    // the middle ones empty. A null text is stored as an empty string.
    SetCells(item, column + 1);
    item.cells[column] = request.text != nullptr ? request.text : "";
    Repaint(window);
  }
  // For a sub-item only the text applies; param and state requests are ignored and the call still
  // succeeds.
  if (column > 0)
    return true;
  if ((request.mask & kLvifParam) != 0)
    item.lparam = request.lparam;
  if ((request.mask & kLvifState) != 0)
    return SetItemState(state, window, request.item, request.state, request.state_mask);
  return true;
}

bool GetItem(const ListViewState& state, LvItem& request) {
  if (!IsIndex(state, request.item) || request.sub_item < 0)
    return false;
  const ListViewItem& item = state.items[static_cast<size_t>(request.item)];
  const auto column = static_cast<size_t>(request.sub_item);
  // A sub-item past the item's stored cells reads as empty text.
  if ((request.mask & kLvifText) != 0)
    CopyToBuffer(column < item.cells.size() ? item.cells[column] : "", request.text,
                 request.text_max);
  if ((request.mask & kLvifState) != 0)
    request.state = item.state & request.state_mask;
  if ((request.mask & kLvifParam) != 0)
    request.lparam = item.lparam;
  return true;
}

bool DeleteItem(ListViewState& state, PLATFORM_HWND window, int index) {
  if (!IsIndex(state, index))
    return false;
  // LVN_DELETEITEM goes out while the item still exists, and the parent's answer is ignored.
  NotifyItem(window, kLvnDeleteItem, index, state.items[static_cast<size_t>(index)].lparam);
  // The index is checked again because the parent may have shortened the list; if it is now out of
  // range, nothing is erased and the call returns false.
  if (!IsIndex(state, index))
    return false;
  state.items.erase(state.items.begin() + index);
  Repaint(window);
  return true;
}

void DeleteAllItems(ListViewState& state, PLATFORM_HWND window) {
  // A non-zero answer skips the per-item LVN_DELETEITEM; either way, every item is cleared.
  if (NotifyItem(window, kLvnDeleteAllItems, -1, 0) == 0) {
    for (int index = 0; index < static_cast<int>(state.items.size()); ++index)
      NotifyItem(window, kLvnDeleteItem, index, state.items[static_cast<size_t>(index)].lparam);
  }
  state.items.clear();
  Repaint(window);
}

int NextItem(const ListViewState& state, int start, unsigned flags) {
  // Only focused and selected are matched; kLvniAll (0) matches every item.
  const unsigned wanted = flags & (kLvniFocused | kLvniSelected);
  const int step = (flags & kLvniAbove) != 0 ? -1 : 1;
  const int count = static_cast<int>(state.items.size());
  // With -1, a downward search starts at 0 and an upward one at -1, so the upward one finds
  // nothing. From start 2, downward checks 3, 4 and on; upward checks 1, then 0.
  int index = start < 0 ? (step > 0 ? 0 : -1) : start + step;
  for (; index >= 0 && index < count; index += step) {
    if ((state.items[static_cast<size_t>(index)].state & wanted) == wanted)
      return index;
  }
  return -1;
}

}  // namespace platform::ui
