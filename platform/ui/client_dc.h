// A drawing context on a window's client area held for a scope, released however the scope ends
// (GetDC and ReleaseDC).
#pragma once

#include "platform/gfx/device_context.h"
#include "platform/ui/painting.h"
#include "platform_types.h"

namespace platform::ui {

class ClientDc {
 public:
  explicit ClientDc(PLATFORM_HWND window) : window_(window), hdc_(GetDC(window)) {}
  ClientDc(const ClientDc&) = delete;
  ClientDc& operator=(const ClientDc&) = delete;
  ~ClientDc() {
    if (hdc_ != 0)
      ReleaseDC(window_, hdc_);
  }

  Hdc hdc() const { return hdc_; }
  // The context's drawing object; nullptr when the window was not valid.
  gfx::DeviceContext* get() const { return DeviceContextOf(hdc_); }

 private:
  PLATFORM_HWND window_;
  Hdc hdc_;
};

}  // namespace platform::ui
