/*
 * Keeps each window record in a hash map from handle to owned record, and each class in a vector;
 * parent, owner and child links are stored as handles and resolved through Find. The constructor
 * registers the built-in classes and creates the desktop, the root below which all other windows
 * are linked. Add and Remove keep the parent's children list, owner links, input slots and paint
 * set consistent with the map. All access goes through LockedWindows, which holds the one
 * process-wide mutex for its lifetime.
 */
#include "platform/ui/window_table.h"

#include <algorithm>

#include "platform/ui/ascii_case.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

// Add never hands out a handle at or below this one.
constexpr PLATFORM_HWND kDesktopHandle = 0x00010010;
// The largest per-window extra byte count AddClass accepts.
constexpr int kMaxWindowExtra = 40000;

}  // namespace

// The first class registered gets atom 0xC000 and the second 0xC001. The desktop then finds its
// class by name, so the registration must come first.
WindowTable::WindowTable() {
  // The classes the platform provides from the start, with the default behaviour.
  AddClass({0, DefWindowProc, 0, "#32769"});
  AddClass({0, DefWindowProc, 0, "MDIClient"});

  auto desktop = std::make_unique<WindowRecord>();
  desktop->handle = kDesktopHandle;
  desktop->window_class = FindClass("#32769");
  desktop->procedure = DefWindowProc;
  desktop->style = kWsPopup | kWsVisible | kWsClipChildren;
  desktop->window_rect = {0, 0, GetSystemMetrics(kSmCxScreen), GetSystemMetrics(kSmCyScreen)};
  desktop->client_rect = desktop->window_rect;
  desktop_ = desktop.get();
  // Starting the counter here makes the first Add return the desktop's handle plus one.
  last_handle_ = kDesktopHandle;
  windows_.emplace(kDesktopHandle, std::move(desktop));
}

// Counts the record and each ancestor until the desktop or a missing parent is reached: 1 for a
// top-level window, 2 for its child.
int WindowTable::Depth(const WindowRecord& record) {
  int depth = 0;
  for (const WindowRecord* current = &record; current != nullptr && current != desktop_;
       current = Find(current->parent))
    ++depth;
  return depth;
}

WindowRecord* WindowTable::Find(PLATFORM_HWND handle) {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

// record->parent must name a live window, because it is dereferenced without a check.
WindowRecord& WindowTable::Add(std::unique_ptr<WindowRecord> record) {
  do {
    ++last_handle_;
  } while (last_handle_ <= kDesktopHandle || windows_.contains(last_handle_));
  record->handle = last_handle_;
  WindowRecord& parent = *Find(record->parent);
  if (record->is_child())
    parent.children.push_back(record->handle);
  else
    parent.children.insert(parent.children.begin(), record->handle);
  // The reference is taken before the move; it stays valid because the record lives on the heap
  // and the map owns it from here on.
  WindowRecord& added = *record;
  windows_.emplace(added.handle, std::move(record));
  return added;
}

// The desktop is never removed. The record is freed at the end, so pointers to it held by callers
// are no longer valid.
void WindowTable::Remove(PLATFORM_HWND handle) {
  WindowRecord* record = Find(handle);
  if (record == nullptr || record == desktop_)
    return;
  if (WindowRecord* parent = Find(record->parent))
    std::erase(parent->children, handle);
  for (auto& [other_handle, other] : windows_) {
    if (other->owner == handle)
      other->owner = 0;
  }
  for (PLATFORM_HWND* slot : {&input.focus, &input.active, &input.capture}) {
    if (*slot == handle)
      *slot = 0;
  }
  needing_paint_.erase(handle);
  windows_.erase(handle);
}

// A linear search that ignores ASCII case, so "mdiclient" finds "MDIClient".
const WindowClassRecord* WindowTable::FindClass(std::string_view name) const {
  for (const auto& window_class : classes_) {
    if (EqualsIgnoringAsciiCase(window_class->name, name))
      return window_class.get();
  }
  return nullptr;
}

// Refuses a null or empty name, a null procedure, extra bytes outside 0..40000 and a duplicate
// name, whatever its case. Atoms are never reused, so at most 16384 registrations (0xC000 through
// 0xFFFF) ever succeed.
uint16_t WindowTable::AddClass(const WindowClass& window_class) {
  if (window_class.class_name == nullptr || *window_class.class_name == '\0' ||
      window_class.procedure == nullptr || window_class.window_extra < 0 ||
      window_class.window_extra > kMaxWindowExtra || FindClass(window_class.class_name) != nullptr)
    return 0;
  // Atoms of registered classes count up from 0xC000, as string atoms do on the original.
  if (last_atom_ == 0xFFFF)
    return 0;
  last_atom_ = last_atom_ == 0 ? 0xC000 : static_cast<uint16_t>(last_atom_ + 1);
  classes_.push_back(std::make_unique<WindowClassRecord>(
      WindowClassRecord{window_class.class_name, window_class.procedure, window_class.style,
                        window_class.window_extra, last_atom_}));
  return last_atom_;
}

// Refused while any window, the desktop included, uses the class; the desktop's class therefore
// stays for good.
bool WindowTable::RemoveClass(std::string_view name) {
  const WindowClassRecord* window_class = FindClass(name);
  if (window_class == nullptr)
    return false;
  for (const auto& [handle, record] : windows_) {
    if (record->window_class == window_class)
      return false;
  }
  std::erase_if(classes_, [&](const auto& kept) { return kept.get() == window_class; });
  return true;
}

// Example: with siblings [A, B, C], placing A after B gives [B, A, C]. kHwndBottom, like any
// handle not in the list, is never found and so goes to the end.
void WindowTable::Restack(WindowRecord& record, PLATFORM_HWND insert_after) {
  WindowRecord* parent = Find(record.parent);
  if (parent == nullptr || insert_after == record.handle)
    return;
  std::vector<PLATFORM_HWND>& siblings = parent->children;
  std::erase(siblings, record.handle);
  if (insert_after == kHwndTop) {
    siblings.insert(siblings.begin(), record.handle);
    return;
  }
  const auto after = std::find(siblings.begin(), siblings.end(), insert_after);
  siblings.insert(after == siblings.end() ? siblings.end() : after + 1, record.handle);
}

// Depth-first order: each child is followed at once by its own descendants.
void WindowTable::CollectDescendants(PLATFORM_HWND handle, std::vector<PLATFORM_HWND>& out) {
  const WindowRecord* record = Find(handle);
  if (record == nullptr)
    return;
  for (const PLATFORM_HWND child : record->children) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

std::vector<PLATFORM_HWND> WindowTable::Descendants(PLATFORM_HWND handle) {
  std::vector<PLATFORM_HWND> out;
  CollectDescendants(handle, out);
  return out;
}

// Post-order, so children come before their parents; destroying in this order satisfies Remove's
// need for the children to be gone.
std::vector<PLATFORM_HWND> WindowTable::SubtreeChildrenFirst(PLATFORM_HWND handle) {
  std::vector<PLATFORM_HWND> out;
  const WindowRecord* record = Find(handle);
  if (record == nullptr)
    return out;
  for (const PLATFORM_HWND child : record->children) {
    const std::vector<PLATFORM_HWND> below = SubtreeChildrenFirst(child);
    out.insert(out.end(), below.begin(), below.end());
  }
  out.push_back(handle);
  return out;
}

// Climbs only through windows with WS_CHILD, so a top-level window is never reported as anyone's
// descendant.
bool WindowTable::IsDescendant(PLATFORM_HWND ancestor, PLATFORM_HWND handle) {
  const WindowRecord* record = Find(handle);
  while (record != nullptr && record->is_child()) {
    if (record->parent == ancestor)
      return true;
    record = Find(record->parent);
  }
  return false;
}

bool WindowTable::IsWithin(PLATFORM_HWND window, PLATFORM_HWND handle) {
  return handle != 0 && (handle == window || IsDescendant(window, handle));
}

// Returns 0 if the chain breaks on a missing parent before the desktop is reached.
PLATFORM_HWND WindowTable::Root(PLATFORM_HWND handle) {
  const WindowRecord* record = Find(handle);
  if (record == nullptr || record == desktop_)
    return 0;
  while (record->parent != desktop_->handle) {
    const WindowRecord* parent = Find(record->parent);
    if (parent == nullptr)
      return 0;
    record = parent;
  }
  return record->handle;
}

// A chain that ends at a missing parent before the desktop counts as invisible. The desktop itself
// counts as visible.
bool WindowTable::IsVisible(const WindowRecord& record) {
  const WindowRecord* current = &record;
  while (current != nullptr && current != desktop_) {
    if ((current->style & kWsVisible) == 0)
      return false;
    current = Find(current->parent);
  }
  return current != nullptr;
}

// Each client_rect is relative to its parent's client area, so the offsets add up. Example: a
// top-level client area at (10, 30) holding a child whose client area is at (5, 5) gives (15, 35).
// int64_t sums are saturated, not wrapped.
gfx::Point WindowTable::ClientOrigin(const WindowRecord& record) {
  int64_t x = 0;
  int64_t y = 0;
  for (const WindowRecord* current = &record; current != nullptr && current != desktop_;
       current = Find(current->parent)) {
    x += current->client_rect.left;
    y += current->client_rect.top;
  }
  return {SaturateToInt(x), SaturateToInt(y)};
}

std::vector<PLATFORM_HWND> WindowTable::TopLevelWindows(uint32_t thread_id) {
  std::vector<PLATFORM_HWND> result;
  for (const PLATFORM_HWND handle : desktop_->children) {
    if (thread_id == 0 || Find(handle)->thread_id == thread_id)
      result.push_back(handle);
  }
  return result;
}

// Map iteration order, so the result has no set order. Thread 0 finds nothing, because the desktop
// is skipped.
std::vector<PLATFORM_HWND> WindowTable::WindowsOfThread(uint32_t thread_id) {
  std::vector<PLATFORM_HWND> result;
  for (const auto& [handle, record] : windows_) {
    if (record->thread_id == thread_id && record.get() != desktop_)
      result.push_back(handle);
  }
  return result;
}

namespace {

struct LockedTable {
  std::mutex mutex;
  WindowTable table;
};

// Never destroyed: threads that end while the process exits still remove their windows.
LockedTable& TheTable() {
  static auto* const table = new LockedTable;
  return *table;
}

}  // namespace

// lock_ is declared before table_, so the mutex is held before the table is reached. The mutex is
// not recursive, so these objects must not be nested on one thread.
LockedWindows::LockedWindows() : lock_(TheTable().mutex), table_(TheTable().table) {}

}  // namespace platform::ui
