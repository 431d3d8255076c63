/*
 * Keeps every menu in one process-wide table guarded by a single mutex, keyed by numeric handles
 * that count up and skip 0 and any handle still in use. A menu is a list of items, and a pop-up
 * item names another menu by handle, so menus form a graph. The private walkers go through that
 * graph with explicit stacks and a seen-set, so a sub-menu reached twice is visited once.
 * AppendMenu refuses any sub-menu whose tree already holds the parent, so no menu can reach itself
 * through its items. SetMenu and GetMenu take the window table's lock and this table's lock one
 * after the other, never both at once.
 */
#include "platform/ui/menu.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/text_buffer.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// Flags are stored as AppendMenu got them. Only string items get an id, only pop-up items a
// nonzero submenu, and separators always keep empty text.
struct MenuItem {
  unsigned flags = 0;
  uintptr_t id = 0;
  MenuHandle submenu = 0;
  std::string text;
};

struct Menu {
  std::vector<MenuItem> items;
};

struct MenuTable {
  std::mutex mutex;
  std::unordered_map<MenuHandle, Menu> menus;
  // The handle given out last. Incrementing past the largest value wraps to 0, which NewMenu
  // skips.
  MenuHandle last_handle = 0;
};

// Never destroyed, like the window table whose windows hold menu handles.
MenuTable& Menus() {
  static auto* const table = new MenuTable;
  return *table;
}

Menu* FindMenu(MenuTable& table, MenuHandle handle) {
  const auto found = table.menus.find(handle);
  // The pointer stays valid until that menu is erased, even across rehashing, but callers use it
  // only while holding the table's lock.
  return found == table.menus.end() ? nullptr : &found->second;
}

MenuHandle NewMenu() {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  // Counts up to the next free handle. For example, after 0xFFFFFFFF the counter wraps to 0, which
  // is skipped, and lands on 1 if 1 is free.
  do {
    ++table.last_handle;
  } while (table.last_handle == 0 || table.menus.contains(table.last_handle));
  table.menus.emplace(table.last_handle, Menu{});
  return table.last_handle;
}

// The menu and every menu below it, each once; walked with a list of its own rather than by
// recursion, so that no depth of nesting can exhaust the stack.
std::vector<MenuHandle> MenuTree(MenuTable& table, MenuHandle menu) {
  std::vector<MenuHandle> tree;
  // The root is marked seen from the start, so an item pointing back at it is never queued.
  std::set<MenuHandle> seen{menu};
  std::vector<MenuHandle> pending{menu};
  while (!pending.empty()) {
    const MenuHandle current = pending.back();
    pending.pop_back();
    const Menu* found = FindMenu(table, current);
    // Handles that name no menu are left out, so an invalid root gives an empty list, which
    // DestroyMenu reports as false.
    if (found == nullptr)
      continue;
    tree.push_back(current);
    for (const MenuItem& item : found->items) {
      // insert(...).second is true only the first time a handle is met, so a sub-menu reached by
      // two items is listed once.
      if (item.submenu != 0 && seen.insert(item.submenu).second)
        pending.push_back(item.submenu);
    }
  }
  return tree;
}

const MenuItem* ItemAt(MenuTable& table, MenuHandle menu, int position) {
  const Menu* found = FindMenu(table, menu);
  // A negative position or one past the last item gives null rather than an index out of range.
  if (found == nullptr || position < 0 || static_cast<size_t>(position) >= found->items.size())
    return nullptr;
  return &found->items[static_cast<size_t>(position)];
}

// The first command item with that identifier, depth first as the items are ordered.
const MenuItem* ItemWithCommand(MenuTable& table, MenuHandle menu, uintptr_t id) {
  // The path vector stands in for recursion. For example, with a root of [pop-up S, string id 5]
  // and S = [string id 5], S's item is found first, because S's items are scanned before the
  // root's next item.
  struct Place {
    const Menu* menu;
    size_t next;
  };
  std::set<MenuHandle> seen{menu};
  const Menu* root = FindMenu(table, menu);
  if (root == nullptr)
    return nullptr;
  std::vector<Place> path{{root, 0}};
  while (!path.empty()) {
    Place& place = path.back();
    // Once a menu's items are exhausted it is popped, and scanning resumes in its parent after the
    // pop-up item.
    if (place.next == place.menu->items.size()) {
      path.pop_back();
      continue;
    }
    // next is advanced through the reference before any push_back below, because push_back may
    // move the Place entries and leave place dangling.
    const MenuItem& item = place.menu->items[place.next++];
    if (item.submenu != 0) {
      const Menu* below = FindMenu(table, item.submenu);
      if (below != nullptr && seen.insert(item.submenu).second)
        path.push_back({below, 0});
    } else if ((item.flags & kMfSeparator) == 0 && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

// Menu bars and pop-up menus are stored alike; nothing in the table tells them apart.
MenuHandle CreateMenu() {
  return NewMenu();
}

MenuHandle CreatePopupMenu() {
  return NewMenu();
}

bool AppendMenu(MenuHandle menu, unsigned flags, uintptr_t id_or_popup, const char* text) {
  // kMfString is 0, so plain strings always pass. Any other bit makes the call fail before the
  // lock is taken.
  constexpr unsigned kSupported = kMfGrayed | kMfDisabled | kMfChecked | kMfPopup | kMfSeparator;
  if ((flags & ~kSupported) != 0)
    return false;
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  Menu* found = FindMenu(table, menu);
  if (found == nullptr)
    return false;
  MenuItem item;
  item.flags = flags;
  // A separator gets empty text even when text is given, and null text also leaves it empty.
  if ((flags & kMfSeparator) == 0 && text != nullptr)
    item.text = text;
  if ((flags & kMfPopup) != 0) {
    const auto submenu = static_cast<MenuHandle>(id_or_popup);
    // Handles are 32 bits wide, so a wider value that would not survive the cast is refused. For
    // example, 0x100000003 would otherwise become menu 3.
    if (submenu != id_or_popup || FindMenu(table, submenu) == nullptr)
      return false;
    // MenuTree includes its root, so appending a menu to itself is refused here as well as any
    // longer loop.
    const std::vector<MenuHandle> below = MenuTree(table, submenu);
    if (std::find(below.begin(), below.end(), menu) != below.end())
      return false;
    item.submenu = submenu;
  } else if ((flags & kMfSeparator) == 0) {
    // Pop-up items and separators keep id 0.
    item.id = id_or_popup;
  }
  found->items.push_back(std::move(item));
  return true;
}

bool DestroyMenu(MenuHandle menu) {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  // The whole tree goes, including sub-menus also appended to other menus. Those menus' items then
  // keep a handle that no longer names a menu.
  const std::vector<MenuHandle> tree = MenuTree(table, menu);
  for (const MenuHandle destroyed : tree)
    table.menus.erase(destroyed);
  return !tree.empty();
}

bool IsMenu(MenuHandle menu) {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  return FindMenu(table, menu) != nullptr;
}

int GetMenuItemCount(MenuHandle menu) {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  const Menu* found = FindMenu(table, menu);
  // -1 keeps an invalid menu apart from an empty one, which gives 0.
  return found != nullptr ? static_cast<int>(found->items.size()) : -1;
}

int GetMenuString(MenuHandle menu, unsigned item, char* buffer, int size, unsigned flags) {
  std::string text;
  {
    MenuTable& table = Menus();
    std::lock_guard lock(table.mutex);
    const MenuItem* found =
        (flags & kMfByPosition) != 0
            ? ItemAt(table, menu, item > INT32_MAX ? -1 : static_cast<int>(item))
            : ItemWithCommand(table, menu, item);
    if (found == nullptr)
      return 0;
    // The text is copied under the lock, so the copy into the caller's buffer happens after the
    // lock is released.
    text = found->text;
  }
  // The length counts no terminator.
  if (buffer == nullptr || size <= 0)
    return static_cast<int>(text.size());
  return CopyToBuffer(text, buffer, size);
}

MenuHandle GetSubMenu(MenuHandle menu, int position) {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  const MenuItem* item = ItemAt(table, menu, position);
  // Also gives 0 for a string item, a separator or a position out of range.
  return item != nullptr ? item->submenu : 0;
}

unsigned GetMenuItemID(MenuHandle menu, int position) {
  MenuTable& table = Menus();
  std::lock_guard lock(table.mutex);
  const MenuItem* item = ItemAt(table, menu, position);
  // A separator's id is 0. A command id wider than 32 bits is cut by the cast below.
  if (item == nullptr || item->submenu != 0)
    return 0xFFFFFFFF;
  return static_cast<unsigned>(item->id);
}

bool SetMenu(PLATFORM_HWND window, MenuHandle menu) {
  // Checked before the window lock is taken, so the two locks are never held together. Menu 0
  // removes the bar.
  if (menu != 0 && !IsMenu(menu))
    return false;
  {
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    // Desktop and child windows are refused, so id_or_menu is written here only for other windows.
    if (record == nullptr || windows->IsDesktop(window) || record->is_child())
      return false;
    record->id_or_menu = menu;
  }
  // Runs after the window lock is released. Every flag but kSwpFrameChanged leaves position, size
  // and z-order alone, so only the frame is recomputed.
  SetWindowPos(window, 0, 0, 0, 0, 0,
               kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate | kSwpFrameChanged);
  return true;
}

MenuHandle GetMenu(PLATFORM_HWND window) {
  MenuHandle menu = 0;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || !record->has_menu())
      return 0;
    menu = static_cast<MenuHandle>(record->id_or_menu);
  }
  // The stored handle may have been destroyed since SetMenu, so it is checked again, and a
  // destroyed menu reads as 0.
  return IsMenu(menu) ? menu : 0;
}

}  // namespace platform::ui
