// Changing a list view's items as its messages and clicks do, with the notifications that go
// to the parent (internal).
#pragma once

#include "platform/gfx/geometry.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/controls/list_view_state.h"
#include "platform_types.h"

namespace platform::ui {

// Sets the state bits under 'mask' of one item (-1: of every item), asking the parent first
// (LVN_ITEMCHANGING) and telling it after (LVN_ITEMCHANGED). Selecting an item in a
// single-selection list deselects the others, and focusing one takes the focus from the others.
// False for an item out of range or a change the parent refused.
bool SetItemState(ListViewState& state, PLATFORM_HWND window, int index, unsigned bits,
                  unsigned mask, gfx::Point action = {});

// Makes one item the only selected one and the focused one (-1: deselects all).
void SelectOnly(ListViewState& state, PLATFORM_HWND window, int index, gfx::Point action = {});

// Flips an item's check box between its two state images.
void ToggleCheckBox(ListViewState& state, PLATFORM_HWND window, int index, gfx::Point action = {});

// LVM_INSERTITEM, LVM_SETITEM and LVM_GETITEM.
int InsertItem(ListViewState& state, PLATFORM_HWND window, const LvItem& request);
bool SetItem(ListViewState& state, PLATFORM_HWND window, const LvItem& request);
bool GetItem(const ListViewState& state, LvItem& request);

// LVM_DELETEITEM and LVM_DELETEALLITEMS, with LVN_DELETEITEM / LVN_DELETEALLITEMS.
bool DeleteItem(ListViewState& state, PLATFORM_HWND window, int index);
void DeleteAllItems(ListViewState& state, PLATFORM_HWND window);

// LVM_GETNEXTITEM.
int NextItem(const ListViewState& state, int start, unsigned flags);

}  // namespace platform::ui
