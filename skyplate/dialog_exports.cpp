// The small windows a host script shows: splash screen, checked message box, window sizes.
#include <cstdint>
#include <exception>

#include "common/c_text.h"
#include "common/dialogs/checked_message_box.h"
#include "common/dialogs/splash_screen.h"
#include "common/window_size.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "skyplate.h"
#include "skyplate/resources.h"
#include "skyplate/skyplate_app.h"
#include "skyplate/terraserver/progress_dialog.h"

using common::TextOrEmpty;

namespace {

constexpr common::SplashStyle kSplash{1003, 2025, 3000, true};
constexpr common::CheckedBoxLayout kCheckedBox{1002, 1004, 1002};

// Passed to each splash as its callback. It clears the recorded splash only when the recorded one
// is the splash being reported, so a newer splash stays recorded.
void ForgetSplash(common::CSplashScreen* gone) {
  auto& values = TheSkyplateApp().values();
  if (values.current_splash == gone)
    values.current_splash = nullptr;
}

}  // namespace

extern "C" {

void AL_ShowSplashScreen(PLATFORM_HWND owner) {
  try {
    auto& values = TheSkyplateApp().values();
    // The host window is recorded even when the splash cannot be created, so later dialogs still
    // get an owner.
    values.host_window = owner;
    auto* splash = new common::CSplashScreen(skyplate::Resources(), kSplash, owner, ForgetSplash);
    if (!splash->Create()) {
      // A splash that fails to create is deleted here and never recorded.
      delete splash;
      return;
    }
    splash->ShowWindow(platform::ui::kSwShow);
    // Recorded only after it has been created and shown, so DialogOwner never sees a splash that
    // failed.
    values.current_splash = splash;
  } catch (const std::exception&) {
    // No splash; the host goes on.
  }
}

int32_t AL_RemoveSplashScreen(void) {
  return TheSkyplateApp().RemoveSplashScreen() ? 1 : 0;
}

int16_t AL_ShowCheckedMessageBox(PLATFORM_HWND owner, const char* message, const char* caption,
                                 int16_t mode) {
  try {
    // A null message or caption becomes empty text. With mode -1 the flag is false and the button
    // text is "OK", with mode 0 the flag is false and the text is empty, and any other mode, such
    // as 2, gives true with empty text.
    common::CCheckedMessageBox box(
        skyplate::Resources(), kCheckedBox, owner, std::string(TextOrEmpty(message)),
        std::string(TextOrEmpty(caption)), mode != -1 && mode != 0, mode == -1 ? "OK" : "");
    // The box's result is narrowed to int16_t; an exception gives 0 instead.
    return static_cast<int16_t>(box.Run());
  } catch (const std::exception&) {
    return 0;
  }
}

void AL_ShowProgressDlg(PLATFORM_HWND owner) {
  try {
    skyplate::ShowProgressDialog(owner, "");
  } catch (const std::exception&) {
    // No progress window; the request goes on.
  }
}

void AL_ShowProgressWithTitleDlg(PLATFORM_HWND owner, int16_t kind) {
  try {
    // Only kind 4 selects the premium text; any other kind shows the same empty title as
    // AL_ShowProgressDlg.
    skyplate::ShowProgressDialog(owner, kind == 4 ? skyplate::CWebProgressDlg::kPremiumText : "");
  } catch (const std::exception&) {
    // No progress window; the request goes on.
  }
}

void AL_HideProgressDlg(void) {
  skyplate::HideProgressDialog();
}

void AL_GetWindowSize(PLATFORM_HWND window, int32_t* height, int32_t* width) {
  // Note the export's parameter order, height before width.
  common::GetWindowSize(window, height, width);
}

int32_t AL_GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                                      int32_t* caption_button_height, int32_t* frame_width) {
  return common::GetMapInfoClientWindowSize(frame, height, width, caption_button_height,
                                            frame_width);
}

}  // extern "C"
