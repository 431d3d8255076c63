// Creating a registered control by class identifier. The classes root holds, under
// "CLSID\{...}", the control's library ("InprocServer32", default value: a platform path) and
// its program identifier ("ProgID"). The library is loaded and asked for the control through
// the entry point below; the control makes its window as a child of the given parent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_types.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_ref.h"
#include "platform_types.h"

extern "C" {

// The hosting container's side of one control, its site: the control reports here when it
// becomes UI-active (the user clicked in it) and when it leaves that state. The site outlives
// the control's window; the control calls it only from its window's messages.
struct PlatformControlSite {
  void* context;
  void (*on_ui_activate)(void* context);
  void (*on_ui_deactivate)(void* context);
};

// Where and how the control's window is made.
struct PlatformControlRequest {
  PLATFORM_HWND parent;
  int32_t x, y, width, height;
  uint32_t style;                   // window style of the control's window (WS_CHILD is added)
  uint32_t id;                      // child identifier
  const char* class_id;             // "{...}", as registered
  const char* prog_id;              // the registered program identifier, "" when none
  const PlatformControlSite* site;  // null for a control hosted without a container
};

// What the control hands back: its window and one reference to its dispatch object, which the
// caller now owns.
struct PlatformControlResult {
  PLATFORM_HWND window;
  platform::com::Dispatch* object;
};

// The entry point a control library exports under the name kControlEntryName. kOk with both
// results filled, or a failure code with neither.
typedef int32_t PlatformCreateControlEntry(const PlatformControlRequest* request,
                                           PlatformControlResult* result);
}

namespace platform::com {

inline constexpr char kControlEntryName[] = "PlatformCreateControl";

struct Control {
  PLATFORM_HWND window = 0;
  DispatchRef object;
};

// Creates the control registered under 'class_id' ("{8F78D7FC-...}", braces included, any
// case) as a child window of 'parent'. Failures: kClassNotRegistered when the class or its
// library value is not in the classes root, kLibraryNotFound when the library does not load,
// kErrorInLibrary when it lacks the entry point, or the entry point's own code. A control
// library, once loaded, stays loaded for the life of the process, because objects it made may
// outlive the control. 'error' (optional) receives a line for the log; 'site' (optional) is the
// container's site the control reports its UI activation to.
HResult CreateControl(std::string_view class_id, PLATFORM_HWND parent, int x, int y, int width,
                      int height, uint32_t style, uint32_t id, Control* control,
                      std::string* error = nullptr, const PlatformControlSite* site = nullptr);

// The message a container sends a control's window to make it leave its UI-active state.
inline constexpr unsigned kWmUiDeactivate = 0x03E0;

// A control's own side of its UI activation, kept by the control for its window procedure: a
// mouse button pressed in the window makes the control UI-active and tells the site so, at
// every press, as controls do; the container's kWmUiDeactivate makes an active control leave
// that state and tells the site.
class ControlActivation {
 public:
  explicit ControlActivation(const PlatformControlSite* site);
  // Call with every message of the control's window; true when the message was the
  // container's request (answered, 0), false when the window handles it as usual.
  bool HandleMessage(unsigned message);
  bool ui_active() const { return ui_active_; }

 private:
  PlatformControlSite site_{};
  bool ui_active_ = false;
};

// The class identifier registered for a program identifier ("MapPoint.Control.17"): the
// default value of the classes root's key "<prog_id>\CLSID"; empty when there is none.
std::string ClassIdOfProgId(std::string_view prog_id);

}  // namespace platform::com
