// A control library for the tests of creating controls by class identifier: its control makes
// a child window of class "TestControl" titled with the program identifier it was registered
// under, answers member 1 with the class identifier it was asked for and member 2 with whether
// it is UI-active (a click makes it so; its container can end that).
#include <memory>
#include <string>

#include "platform/com/control.h"
#include "platform/com/dispatch_object.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace {

class TestControl : public platform::com::DispatchObject {
 public:
  TestControl(std::string class_id, std::shared_ptr<platform::com::ControlActivation> activation)
      : class_id_(std::move(class_id)), activation_(std::move(activation)) {}

 protected:
  platform::com::Variant Call(platform::com::DispId member, uint16_t,
                              const platform::com::Arguments&) override {
    if (member == 1)
      return platform::com::Variant::Text(class_id_);
    if (member == 2)
      return platform::com::Variant::Bool(activation_->ui_active());
    platform::com::ThrowMemberNotFound();
  }

 private:
  std::string class_id_;
  std::shared_ptr<platform::com::ControlActivation> activation_;
};

// The window holds one reference to its control's activation state, dropped with the window.
intptr_t TestControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                              intptr_t lparam) {
  auto* activation = reinterpret_cast<std::shared_ptr<platform::com::ControlActivation>*>(
      platform::ui::GetWindowLongPtr(window, platform::ui::kGwlpUserData));
  if (activation && message == platform::ui::kWmNcDestroy) {
    platform::ui::SetWindowLongPtr(window, platform::ui::kGwlpUserData, 0);
    delete activation;
  } else if (activation && (*activation)->HandleMessage(message)) {
    return 0;
  }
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
  auto activation = std::make_shared<platform::com::ControlActivation>(request->site);
  platform::ui::SetWindowLongPtr(
      window, platform::ui::kGwlpUserData,
      reinterpret_cast<intptr_t>(
          new std::shared_ptr<platform::com::ControlActivation>(activation)));
  result->window = window;
  result->object = new TestControl(request->class_id, std::move(activation));
  result->object->AddRef();
  return platform::com::kOk;
}
