// The class framework's window: an object attached to a window handle, with the window's
// messages routed through a table of handlers that the class fills in its constructor.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/window_class.h"
#include "platform_types.h"

namespace platform::ui {

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  PLATFORM_HWND GetSafeHwnd() const { return hwnd_; }
  // The object attached to a window, or nullptr.
  static CWnd* FromHandlePermanent(PLATFORM_HWND window);

  // Attaches to an existing window and routes its messages through WindowProc; the window's
  // procedure until then becomes the default handling.
  bool SubclassWindow(PLATFORM_HWND window);
  bool SubclassDlgItem(int id, CWnd* parent);
  // Gives the window its previous procedure back and detaches; returns the window.
  PLATFORM_HWND UnsubclassWindow();

  std::string GetWindowText() const;
  void SetWindowText(std::string_view text);
  PLATFORM_HWND GetDlgItem(int id) const;
  bool ShowWindow(int command);
  bool DestroyWindow();
  // Centres a child over its parent, any other window over its owner (or the work area when it
  // has none, or the owner is hidden or minimised), kept inside the parent or the work area.
  void CenterWindow();
  void Invalidate();
  uintptr_t SetTimer(uintptr_t id, unsigned elapse_ms);
  bool KillTimer(uintptr_t id);
  intptr_t SendMessage(unsigned message, uintptr_t wparam = 0, intptr_t lparam = 0) const;
  bool PostMessage(unsigned message, uintptr_t wparam = 0, intptr_t lparam = 0) const;

 protected:
  // A handler returns true when it handled the message, with the result in *result.
  using Handler = std::function<bool(uintptr_t wparam, intptr_t lparam, intptr_t* result)>;
  // Adds a handler for a message; handlers added first are asked first.
  void OnMessage(unsigned message, Handler handler);
  // Adds a handler for WM_COMMAND from a control (or menu) with that identifier and code.
  void OnCommand(int id, unsigned code, std::function<void()> handler);

  // Routes a message through the handlers, then to Default().
  virtual intptr_t WindowProc(unsigned message, uintptr_t wparam, intptr_t lparam);
  // The window's previous procedure for the message being handled.
  intptr_t Default();
  // Runs after the window is gone and the object detached; self-deleting classes delete
  // themselves here.
  virtual void PostNcDestroy() {}

  // A control's chance to choose its own colours: the parent reflects WM_CTLCOLOR... to it.
  // True when it did, with the brush handle to paint its background with in *brush.
  virtual bool OnReflectedCtlColor(uint32_t /*hdc*/, intptr_t* /*brush*/) { return false; }
  friend class CDialog;

 private:
  struct CurrentMessage {
    unsigned message;
    uintptr_t wparam;
    intptr_t lparam;
  };
  static intptr_t Route(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);

  PLATFORM_HWND hwnd_ = 0;
  ::platform::ui::WindowProc previous_ = nullptr;
  std::vector<std::pair<unsigned, Handler>> handlers_;
  std::vector<CurrentMessage> current_;
  bool gone_ = false;  // the window is gone; PostNcDestroy waits for the outermost handler
};

}  // namespace platform::ui
