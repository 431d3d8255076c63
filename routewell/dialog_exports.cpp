// The small windows a host script shows: splash screen, checked message box, About box and the
// window size helpers.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "common/c_text.h"
#include "common/dialogs/about_box.h"
#include "common/dialogs/checked_message_box.h"
#include "common/dialogs/splash_screen.h"
#include "common/window_size.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"
#include "routewell/resources.h"

using common::TextOrEmpty;

namespace {

constexpr common::SplashStyle kSplash{2018, 2010, 5000, false};
constexpr common::CheckedBoxLayout kCheckedBox{2020, 2026, 2011};

// Routewell's splash objects live until the host removes them, even after they have hidden
// themselves; a splash shown over an earlier one keeps the earlier one until then, instead of
// losing track of it.
std::vector<std::unique_ptr<common::CSplashScreen>>& Splashes() {
  static std::vector<std::unique_ptr<common::CSplashScreen>> splashes;
  return splashes;
}

}  // namespace

extern "C" {

void MP_ShowSplashScreen(PLATFORM_HWND owner) {
  try {
    auto splash = std::make_unique<common::CSplashScreen>(routewell::Resources(), kSplash, owner);
    if (!splash->Create())
      return;
    splash->ShowWindow(platform::ui::kSwShow);
    platform::ui::UpdateWindow(splash->GetSafeHwnd());
    Splashes().push_back(std::move(splash));
  } catch (const std::exception&) {
    // No splash; the host goes on.
  }
}

void MP_RemoveSplashScreen(void) {
  auto splashes = std::move(Splashes());
  Splashes().clear();
  if (splashes.empty())
    return;
  splashes.back()->SendMessage(platform::ui::kWmClose);
  for (const auto& splash : splashes)
    splash->DestroyWindow();
}

int16_t MP_ShowCheckedMessageBox(PLATFORM_HWND owner, const char* message, const char* caption) {
  try {
    common::CCheckedMessageBox box(routewell::Resources(), kCheckedBox, owner,
                                   std::string(TextOrEmpty(message)),
                                   std::string(TextOrEmpty(caption)), true, "");
    return static_cast<int16_t>(box.Run());
  } catch (const std::exception&) {
    return 0;
  }
}

void MP_AboutBox(const char* title, PLATFORM_HWND owner) {
  try {
    common::CAboutBox box(routewell::Resources(), std::string(TextOrEmpty(title)), owner);
    box.DoModal();
  } catch (const std::exception&) {
    // Nothing to report: the box has no result.
  }
}

void MP_GetWindowSize(PLATFORM_HWND window, int32_t* height, int32_t* width) {
  common::GetWindowSize(window, height, width);
}

int32_t MP_GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                                      int32_t* caption_button_height, int32_t* frame_width) {
  return common::GetMapInfoClientWindowSize(frame, height, width, caption_button_height,
                                            frame_width);
}

}  // extern "C"
