// The splash screen that a host script shows while it starts: a borderless window with the
// library's picture, which closes itself after a while.
#pragma once

#include <functional>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/ui/framework/cdialog.h"

namespace common {

struct SplashStyle {
  int template_id;
  int bitmap_id;
  unsigned timeout_ms;
  // Skyplate's splash destroys itself when its time is up and then deletes itself; Routewell's
  // only hides, and its object stays until the library removes it.
  bool destroys_itself;
};

class CSplashScreen : public platform::ui::CDialog {
 public:
  // 'on_gone' runs when a self-destroying splash's window is gone, just before the object
  // deletes itself (the library forgets it there).
  CSplashScreen(const platform::ui::ModuleResources& resources, const SplashStyle& style,
                PLATFORM_HWND owner, std::function<void(CSplashScreen*)> on_gone = {});

  static constexpr uintptr_t kTimerId = 10;

 protected:
  bool OnInitDialog() override;
  void OnCancel() override;
  void PostNcDestroy() override;

 private:
  void Paint();

  SplashStyle style_;
  std::optional<platform::gfx::Bitmap> bitmap_;
  bool closed_once_ = false;
  std::function<void(CSplashScreen*)> on_gone_;
};

}  // namespace common
