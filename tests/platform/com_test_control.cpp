// A control library for the tests of creating controls by class identifier: its control makes
// a child window of class "TestControl" titled with the program identifier it was registered
// under, and answers member 1 with the class identifier it was asked for.
#include <string>

#include "platform/com/control.h"
#include "platform/com/dispatch_object.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"

namespace {

class TestControl : public platform::com::DispatchObject {
 public:
  explicit TestControl(std::string class_id) : class_id_(std::move(class_id)) {}

 protected:
  platform::com::Variant Call(platform::com::DispId member, uint16_t,
                              const platform::com::Arguments&) override {
    if (member != 1)
      platform::com::ThrowMemberNotFound();
    return platform::com::Variant::Text(class_id_);
  }

 private:
  std::string class_id_;
};

intptr_t TestControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                              intptr_t lparam) {
  return platform::ui::DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

extern "C" PLATFORM_EXPORT int32_t PlatformCreateControl(const PlatformControlRequest* request,
                                                         PlatformControlResult* result) {
  platform::ui::WindowClass window_class;
  window_class.procedure = TestControlProcedure;
  window_class.class_name = "TestControl";
  platform::ui::RegisterClass(window_class);  // already registered on a second control
  const PLATFORM_HWND window = platform::ui::CreateWindowEx(
      0, "TestControl", request->prog_id, request->style | platform::ui::kWsChild, request->x,
      request->y, request->width, request->height, request->parent, request->id, nullptr);
  if (window == 0)
    return platform::com::kFail;
  result->window = window;
  result->object = new TestControl(request->class_id);
  result->object->AddRef();
  return platform::com::kOk;
}
