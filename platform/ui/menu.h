// Menus: menu bars and pop-up menus made of strings, separators and sub-menus, reached through
// numeric handles. A menu bar set on a top-level window takes SM_CYMENU from its client area.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

using MenuHandle = uint32_t;

// AppendMenu item flags.
inline constexpr unsigned kMfString = 0x0000;
inline constexpr unsigned kMfGrayed = 0x0001;
inline constexpr unsigned kMfDisabled = 0x0002;
inline constexpr unsigned kMfChecked = 0x0008;
inline constexpr unsigned kMfPopup = 0x0010;
inline constexpr unsigned kMfSeparator = 0x0800;
// How an item is named: by command identifier (the default) or by position.
inline constexpr unsigned kMfByCommand = 0x0000;
inline constexpr unsigned kMfByPosition = 0x0400;

// New empty menus; never 0.
MenuHandle CreateMenu();
MenuHandle CreatePopupMenu();

// Appends an item: a string (null: empty) with command identifier 'id_or_popup', a separator,
// or with kMfPopup the sub-menu 'id_or_popup', which from then on is destroyed with this menu.
// False for an invalid menu or sub-menu, a sub-menu that would contain its own parent, or item
// kinds other than strings, separators and sub-menus.
bool AppendMenu(MenuHandle menu, unsigned flags, uintptr_t id_or_popup, const char* text);

// Destroys a menu and its sub-menus; false for an invalid handle.
bool DestroyMenu(MenuHandle menu);
bool IsMenu(MenuHandle menu);

// -1 for an invalid menu.
int GetMenuItemCount(MenuHandle menu);
// Copies an item's text (cut to size - 1 bytes, zero-terminated) and returns the bytes copied;
// with a null buffer or size 0 returns the text's length. The item is found by position
// (kMfByPosition) or by command identifier, searching sub-menus too. 0 when there is none.
int GetMenuString(MenuHandle menu, unsigned item, char* buffer, int size, unsigned flags);
// The sub-menu at a position; 0 when that item has none.
MenuHandle GetSubMenu(MenuHandle menu, int position);
// The command identifier at a position; 0xFFFFFFFF for a sub-menu or no item.
unsigned GetMenuItemID(MenuHandle menu, int position);

// Sets a top-level window's menu bar (0: none) and recalculates its frame (WM_SIZE follows). The
// previous menu is not destroyed; the window's current menu is destroyed with the window. False
// for an invalid or child window or an invalid menu.
bool SetMenu(PLATFORM_HWND window, MenuHandle menu);
// A top-level window's menu bar; 0 for none, a child or an invalid window.
MenuHandle GetMenu(PLATFORM_HWND window);

}  // namespace platform::ui
