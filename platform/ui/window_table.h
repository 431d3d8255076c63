// The process's windows, window classes and shared input state, guarded by one lock (internal).
// Nothing here calls a window procedure, and nobody may call one while holding the lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "platform_types.h"

namespace platform::ui {

struct WindowClassRecord {
  std::string name;
  WindowProc procedure = nullptr;
  unsigned style = 0;
  int window_extra = 0;
  uint16_t atom = 0;
};

struct WindowRecord {
  PLATFORM_HWND handle = 0;
  const WindowClassRecord* window_class = nullptr;
  WindowProc procedure = nullptr;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  // Outer and client rectangles in the parent's client coordinates (screen coordinates for
  // top-level windows, whose parent is the desktop).
  gfx::Rect window_rect;
  gfx::Rect client_rect;
  // Where a minimised or maximised window returns to.
  gfx::Rect normal_rect;
  std::string text;
  PLATFORM_HWND parent = 0;
  PLATFORM_HWND owner = 0;
  std::vector<PLATFORM_HWND> children;  // topmost first
  uintptr_t id_or_menu = 0;             // a child's identifier, a top-level window's menu
  intptr_t user_data = 0;
  std::vector<uint8_t> extra_bytes;
  uint32_t thread_id = 0;  // 0 only for the desktop
  gfx::Rect update_rect;   // client coordinates; empty when nothing needs painting
  bool erase_background = false;
  bool destroying = false;

  bool is_child() const { return (style & kWsChild) != 0; }
  bool has_menu() const { return !is_child() && id_or_menu != 0; }
  gfx::Size client_size() const { return {client_rect.width(), client_rect.height()}; }
  // The client area in its own coordinates.
  gfx::Rect client_bounds() const { return {0, 0, client_rect.width(), client_rect.height()}; }
};

// The focus, active window and capture shared by all threads, with the cursor and key states.
struct InputState {
  PLATFORM_HWND focus = 0;
  PLATFORM_HWND active = 0;
  PLATFORM_HWND capture = 0;
  gfx::Point cursor;
  std::array<bool, 256> keys_down{};
};

// Windows nest at most this deep, which keeps every walk through the tree short.
inline constexpr int kMaxNestingDepth = 256;

class WindowTable {
 public:
  WindowTable();

  // A live window, the desktop included; null for 0 and for unknown or destroyed handles.
  WindowRecord* Find(PLATFORM_HWND handle);
  WindowRecord& desktop() { return *desktop_; }
  bool IsDesktop(PLATFORM_HWND handle) const { return handle == desktop_->handle; }

  // Gives the record a fresh handle, links it into its parent's children (top-level windows
  // at the top, child windows at the bottom, as on the original) and keeps it.
  WindowRecord& Add(std::unique_ptr<WindowRecord> record);
  // Forgets a window whose children are gone: unlinks it, clears the input state and owner
  // links that pointed to it.
  void Remove(PLATFORM_HWND handle);

  const WindowClassRecord* FindClass(std::string_view name) const;
  uint16_t AddClass(const WindowClass& window_class);
  bool RemoveClass(std::string_view name);

  // Moves a window within its siblings: kHwndTop, kHwndBottom or below a sibling.
  void Restack(WindowRecord& record, PLATFORM_HWND insert_after);

  // The descendants of a window, parent first, siblings topmost first.
  std::vector<PLATFORM_HWND> Descendants(PLATFORM_HWND handle);
  // A window and its descendants, children before their parent.
  std::vector<PLATFORM_HWND> SubtreeChildrenFirst(PLATFORM_HWND handle);
  bool IsDescendant(PLATFORM_HWND ancestor, PLATFORM_HWND handle);
  // 'handle' is 'window' or one of its descendants (never for handle 0).
  bool IsWithin(PLATFORM_HWND window, PLATFORM_HWND handle);
  // The top-level window at or above a window (0 for the desktop and unknown handles).
  PLATFORM_HWND Root(PLATFORM_HWND handle);
  // How many windows up to the desktop: 1 for a top-level window.
  int Depth(const WindowRecord& record);
  // WS_VISIBLE on the window and every ancestor.
  bool IsVisible(const WindowRecord& record);
  // The client area's top-left corner in screen coordinates.
  gfx::Point ClientOrigin(const WindowRecord& record);
  // The top-level windows of one thread, or all of them for thread 0, topmost first.
  std::vector<PLATFORM_HWND> TopLevelWindows(uint32_t thread_id);
  // Every window of a thread.
  std::vector<PLATFORM_HWND> WindowsOfThread(uint32_t thread_id);

  // Windows whose update rectangle is not empty.
  std::set<PLATFORM_HWND>& needing_paint() { return needing_paint_; }

  InputState input;

 private:
  void CollectDescendants(PLATFORM_HWND handle, std::vector<PLATFORM_HWND>& out);

  std::unordered_map<PLATFORM_HWND, std::unique_ptr<WindowRecord>> windows_;
  std::vector<std::unique_ptr<WindowClassRecord>> classes_;
  std::set<PLATFORM_HWND> needing_paint_;
  WindowRecord* desktop_ = nullptr;
  PLATFORM_HWND last_handle_ = 0;
  uint16_t last_atom_ = 0;
};

// The process's one table, locked for as long as this object lives.
class LockedWindows {
 public:
  LockedWindows();
  LockedWindows(const LockedWindows&) = delete;
  LockedWindows& operator=(const LockedWindows&) = delete;

  WindowTable* operator->() { return &table_; }
  WindowTable& operator*() { return table_; }

 private:
  std::lock_guard<std::mutex> lock_;
  WindowTable& table_;
};

}  // namespace platform::ui
