// Premium imagery: buying an image, the best resolution, preview details, remaining credits,
// the purchase dialog and the About box that shows the credits.
#include <cstdint>
#include <cstring>
#include <exception>

#include "common/c_text.h"
#include "platform/ui/message_box.h"
#include "skyplate.h"
#include "skyplate/about_box_with_credits.h"
#include "skyplate/premium/premium_operations.h"
#include "skyplate/purchase/save_imagery_dialog.h"
#include "skyplate/resources.h"
#include "skyplate/skyplate_app.h"

using common::TextOrEmpty;

namespace {

// The exports reach the module-wide values through the one application object, so they share its
// account, module lock and host window.
skyplate::ModuleValues& Values() {
  return TheSkyplateApp().values();
}

}  // namespace

extern "C" {

// The host passes y before x; the request takes them in x, y order. A null width or height becomes
// 0, and any non-zero date flag counts as set.
int16_t AL_GetPremiumImagery(int16_t purchase, double y_centre, double x_centre, double resolution,
                             int32_t coordinate_system, const char* path, const int32_t* width,
                             const int32_t* height, int16_t date_flag, double* extent) {
  const skyplate::PremiumImageRequest request{purchase,
                                              x_centre,
                                              y_centre,
                                              resolution,
                                              coordinate_system,
                                              std::string(TextOrEmpty(path)),
                                              width != nullptr ? *width : 0,
                                              height != nullptr ? *height : 0,
                                              date_flag != 0};
  // With a null extent the operation still has somewhere to write the extent, and what it writes
  // there is dropped.
  double ignored[4];
  skyplate::ModuleValues& values = Values();
  // The account is loaded through the application object before the request goes out, and the
  // operation's status goes straight back to the host.
  return skyplate::GetPremiumImagery(values, values.account.Load(TheSkyplateApp()), request,
                                     extent != nullptr ? extent : ignored);
}

int16_t AL_GetPremiumBestResolution(double y_centre, double x_centre, double resolution,
                                    int32_t coordinate_system, int32_t height, int32_t width,
                                    double* best) {
  const auto found = skyplate::GetPremiumBestResolution(Values(), x_centre, y_centre, resolution,
                                                        coordinate_system, width, height);
  // When no resolution is found the export returns 0 and leaves *best untouched; a found one is
  // written only through a non-null pointer.
  if (!found)
    return 0;
  if (best != nullptr)
    *best = *found;
  return 1;
}

int16_t AL_PreviewImageDetails(double y_centre, double x_centre, double resolution,
                               int32_t coordinate_system, int32_t height, int32_t width,
                               int32_t* detail) {
  try {
    skyplate::ModuleValues& values = Values();
    // This export uses the account's current value instead of loading it, unlike the image, credit
    // and purchase exports.
    const int32_t value =
        skyplate::PreviewImageDetails(values, values.account.Current(), x_centre, y_centre,
                                      resolution, coordinate_system, width, height);
    if (detail != nullptr)
      *detail = value;
    return 1;
  } catch (const std::exception&) {
    // The detail is always written: 0, as when no service answers.
    if (detail != nullptr)
      *detail = 0;
    return 0;
  }
}

double AL_PremiumCheckRemainingCredits(void) {
  try {
    skyplate::ModuleValues& values = Values();
    return skyplate::CheckRemainingCredits(values, values.account.Load(TheSkyplateApp()));
  } catch (const std::exception&) {
    // The purchase dialog reads -9999 as an account state that cannot be determined, so a thrown
    // error shows the same warning there as a service that gives no answer.
    return -9999.0;
  }
}

int16_t AL_PurchasePremiumImagery(int32_t width, int32_t height, char* path) {
  skyplate::ModuleValues& values = Values();
  // An empty account shows the no-account message and returns -1 without opening the dialog, and
  // the path buffer is not written.
  if (values.account.Load(TheSkyplateApp()).empty()) {
    skyplate::ShowNoAccountMessage(values);
    return -1;
  }
  try {
    // The dialog gets the tariff for this size, the host window as owner, a guard on the lock's
    // purchase-dialog flag and a credit check that calls the export above from the dialog's
    // worker.
    skyplate::CSaveImageryDlg dialog(
        skyplate::Resources(), skyplate::PurchaseTariff(width, height), width, height,
        values.host_window, {values.module_lock, &skyplate::ModuleLock::purchase_dialog_closed},
        [] { return AL_PremiumCheckRemainingCredits(); });
    const bool confirmed = dialog.DoModal() == platform::kIdOk;
    if (path != nullptr) {
      // A qualified path of at most 259 characters plus ".tab" fits the caller's 264 bytes.
      const std::string chosen = confirmed ? dialog.table_file_name().substr(0, 263) : "";
      // The terminator is copied too, so at most 264 bytes are written; a cancel writes only the
      // zero byte.
      std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    }
    return confirmed ? 1 : 0;
  } catch (const std::exception&) {
    // A thrown error leaves an empty path, so the caller never reads a name from a failed dialog.
    if (path != nullptr)
      path[0] = '\0';
    return 0;
  }
}

void AL_AboutBox(const char* title, PLATFORM_HWND owner) {
  try {
    skyplate::ModuleValues& values = Values();
    // The About box fetches credits through the same export and guards itself with its own closed
    // flag on the module lock.
    skyplate::CAboutBoxWithCredits box(skyplate::Resources(), std::string(TextOrEmpty(title)),
                                       owner,
                                       {values.module_lock, &skyplate::ModuleLock::about_closed},
                                       [] { return AL_PremiumCheckRemainingCredits(); });
    box.DoModal();
  } catch (const std::exception&) {
    // No About box; the host goes on.
  }
}

}  // extern "C"
