/*
 * Answers questions about the window tree kept in the shared window table: the desktop, parents,
 * owners, roots, siblings in order, and lookups by class, title or child identifier. Each query
 * holds a LockedWindows for as long as it reads the table. Enumerations copy the handle list under
 * the lock and release it before calling 'proc', so 'proc' runs unlocked and may call these
 * functions itself.
 */
#include "platform/ui/window_tree.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ascii_case.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// Calls 'proc' for each window still alive, until it returns false.
bool Enumerate(const std::vector<PLATFORM_HWND>& list, WindowEnumProc proc, intptr_t lparam) {
  // Each handle gets its own short lock, because a window in the copied list may have been
  // destroyed since the list was taken, possibly by an earlier 'proc' call.
  for (const PLATFORM_HWND window : list) {
    bool alive = false;
    {
      LockedWindows windows;
      alive = windows->Find(window) != nullptr;
    }
    if (alive && !proc(window, lparam))
      break;
  }
  // The result is true whether the walk ran to the end or 'proc' stopped it.
  return true;
}

}  // namespace

PLATFORM_HWND GetDesktopWindow() {
  LockedWindows windows;
  return windows->desktop().handle;
}

PLATFORM_HWND GetParent(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr || windows->IsDesktop(window))
    return 0;
  if (record->is_child())
    return record->parent;
  // A top-level window without kWsPopup gives 0 even when it has an owner.
  return (record->style & kWsPopup) != 0 ? record->owner : 0;
}

PLATFORM_HWND GetAncestor(PLATFORM_HWND window, unsigned relation) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr || windows->IsDesktop(window))
    return 0;
  switch (relation) {
    case kGaParent:
      return record->parent;
    case kGaRoot:
      return windows->Root(window);
    // From the root, the walk follows owners until it reaches a window whose owner is 0. For
    // example, a child C of top-level T, which O owns (O has no owner), gives O. An owner handle
    // that is no longer in the table gives 0.
    case kGaRootOwner: {
      const WindowRecord* root = windows->Find(windows->Root(window));
      while (root != nullptr && root->owner != 0)
        root = windows->Find(root->owner);
      return root != nullptr ? root->handle : 0;
    }
    default:
      return 0;
  }
}

PLATFORM_HWND GetWindow(PLATFORM_HWND window, unsigned relation) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  if (record == nullptr)
    return 0;
  // The children are kept topmost first, so front() is the topmost child.
  if (relation == kGwChild)
    return record->children.empty() ? 0 : record->children.front();
  if (relation == kGwOwner)
    return record->owner;
  const WindowRecord* parent = windows->Find(record->parent);
  if (parent == nullptr)
    return 0;
  // Sibling relations read the parent's children. Given siblings [A, B, C]: B's next is C, B's
  // previous is A, and C's next is 0.
  const std::vector<PLATFORM_HWND>& siblings = parent->children;
  const auto self = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case kGwHwndFirst:
      return siblings.front();
    case kGwHwndLast:
      return siblings.back();
    case kGwHwndNext:
      return self + 1 < siblings.end() ? *(self + 1) : 0;
    case kGwHwndPrev:
      return self != siblings.begin() ? *(self - 1) : 0;
    default:
      return 0;
  }
}

bool IsChild(PLATFORM_HWND parent, PLATFORM_HWND child) {
  LockedWindows windows;
  // A parent of 0 gives false without consulting the table.
  return parent != 0 && windows->IsDescendant(parent, child);
}

bool EnumChildWindows(PLATFORM_HWND parent, WindowEnumProc proc, intptr_t lparam) {
  // Parent 0 hands over before the null-'proc' check, and EnumThreadWindows makes that check
  // itself.
  if (parent == 0)
    return EnumWindows(proc, lparam);
  if (proc == nullptr)
    return false;
  std::vector<PLATFORM_HWND> list;
  {
    LockedWindows windows;
    if (windows->Find(parent) == nullptr)
      return false;
    list = windows->Descendants(parent);
  }
  return Enumerate(list, proc, lparam);
}

bool EnumWindows(WindowEnumProc proc, intptr_t lparam) {
  // Thread 0 stands for every thread here.
  return EnumThreadWindows(0, proc, lparam);
}

bool EnumThreadWindows(uint32_t thread_id, WindowEnumProc proc, intptr_t lparam) {
  if (proc == nullptr)
    return false;
  std::vector<PLATFORM_HWND> list;
  {
    LockedWindows windows;
    list = windows->TopLevelWindows(thread_id);
  }
  return Enumerate(list, proc, lparam);
}

PLATFORM_HWND FindWindowEx(PLATFORM_HWND parent, PLATFORM_HWND after, const char* class_name,
                           const char* title) {
  LockedWindows windows;
  const WindowRecord* parent_record = parent == 0 ? &windows->desktop() : windows->Find(parent);
  if (parent_record == nullptr)
    return 0;
  const std::vector<PLATFORM_HWND>& children = parent_record->children;
  auto start = children.begin();
  if (after != 0) {
    // An 'after' that is not a direct child of 'parent' gives 0 rather than a search from the
    // start. With children [A, B, C] and after B, only C is tested.
    start = std::find(children.begin(), children.end(), after);
    if (start == children.end())
      return 0;
    ++start;
  }
  for (auto child = start; child != children.end(); ++child) {
    const WindowRecord* record = windows->Find(*child);
    if ((class_name == nullptr ||
         EqualsIgnoringAsciiCase(record->window_class->name, class_name)) &&
        (title == nullptr || EqualsIgnoringAsciiCase(record->text, title)))
      return *child;
  }
  return 0;
}

PLATFORM_HWND FindWindow(const char* class_name, const char* title) {
  return FindWindowEx(0, 0, class_name, title);
}

int GetDlgCtrlID(PLATFORM_HWND window) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(window);
  // id_or_menu counts as an identifier only for child windows, so top-level windows give 0.
  return record != nullptr && record->is_child() ? static_cast<int>(record->id_or_menu) : 0;
}

PLATFORM_HWND GetDlgItem(PLATFORM_HWND dialog, int id) {
  LockedWindows windows;
  const WindowRecord* record = windows->Find(dialog);
  if (record == nullptr)
    return 0;
  // Only direct children are searched, in stored order. The first one that is a child window with
  // that identifier wins.
  for (const PLATFORM_HWND child : record->children) {
    const WindowRecord* child_record = windows->Find(child);
    if (child_record->is_child() && static_cast<int>(child_record->id_or_menu) == id)
      return child;
  }
  return 0;
}

}  // namespace platform::ui
