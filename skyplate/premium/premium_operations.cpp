/*
 * Carries out the premium operations over the shared endpoint list and proxy settings. Each
 * request's text is built by ImageQuery, encrypted through EncryptedPayload and sent by
 * RunAttemptLoop. The loop's outcome gives an HTTP status and whether the answer read, and a 401
 * or 407 status shows the proxy warning. GetPremiumImagery makes two calls in order: an
 * availability check whose image id goes into the purchase credential, then the image request
 * itself. Result codes in kResultCodeMessages end that request with a message box; otherwise the
 * image is written to the request's path and its extent is copied out.
 */
#include "skyplate/premium/premium_operations.h"

#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/ui/message_box.h"
#include "skyplate/premium/attempt_loop.h"
#include "skyplate/premium/service_payload.h"
#include "skyplate/purchase/machine_identifier.h"
#include "skyplate/terraserver/image_label.h"

namespace skyplate {
namespace {

using namespace PremiumImageryService;

// Sent in the purchase credential when the availability check failed or did not read, so the image
// request is still made.
constexpr int32_t kNoImageId = -9999;
// The fixed identifier the best-resolution question travels with.
constexpr char kResolutionAuthentication[] = "lemur";
constexpr char kNotBilled[] =
    "Unable to process premium imagery request at this time. You have not been billed for this "
    "request. Please try again later.";

// One row of the result-code table: the text and the message box icon shown for that code.
struct ResultCodeMessage {
  int32_t code;
  const char* text;
  unsigned icon;
};

// The service's result codes that end a request with a message instead of an image.
constexpr ResultCodeMessage kResultCodeMessages[] = {
    {-1,
     "Not authorized to view un-watermarked Premium Imagery. Please contact your supplier to "
     "register for the premium imagery service.",
     platform::kMbIconWarning},
    {-2,
     "You do not have enough credits to complete this operation. Please contact your supplier "
     "to register for the premium imagery service.",
     platform::kMbIconWarning},
    {-3, "Invalid request to the Aerolith Premium Imagery service.", platform::kMbIconError},
    {-9996, kNotBilled, platform::kMbIconWarning},
    {-9997,
     "Unable to generate premium image. The TerraServer Premium Imagery Server may be down for "
     "maintenance?",
     platform::kMbIconWarning},
    {-9999, kNotBilled, platform::kMbIconWarning},
};

// Every premium message uses the premium caption and an OK button plus the given icon, owned by
// the host window.
void ShowPremiumMessage(const ModuleValues& values, const std::string& text, unsigned icon) {
  platform::MessageBox(values.host_window, text, kPremiumCaption, platform::kMbOk | icon);
}

// Two-digit month, day and four-digit year, then the hour 01 to 12, minutes, seconds and AM or PM.
// The text goes into the purchase credential.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local);
  return text;
}

// The five parts are joined with '&'. With purchase 1 and no image id found, the text ends in
// "&1&-9999". When no machine identifier is available, "UNKNOWN" takes its place.
std::string PurchaseCredential(const std::string& account, int16_t purchase, int32_t image_id) {
  const std::string machine = GetMachineIdentifier().value_or("UNKNOWN");
  const std::string time = LocalTimeText();
  char text[256];
  std::snprintf(text, sizeof text, "%s&%s&%s&%d&%d", account.c_str(), machine.c_str(), time.c_str(),
                static_cast<int>(purchase), static_cast<int>(image_id));
  return text;
}

// Writes the image bytes whole or not at all; false when the file cannot be written.
bool WriteImageFile(const std::string& path, const Blob& image) {
  // A path that cannot be turned into a native path fails before anything is written.
  const auto native = platform::ToNativePath(path);
  return native &&
         platform::WriteFileAtomically(
             *native, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

}  // namespace

void ShowNoAccountMessage(const ModuleValues& values) {
  ShowPremiumMessage(values,
                     "Premium imagery is not available: no premium imagery account is set up on "
                     "this computer. Please contact your supplier to register for the premium "
                     "imagery service.",
                     platform::kMbIconWarning);
}

// %f prints six decimals, so a centre x of 12.5 appears as xc=12.500000; width, height and the
// coordinate system appear as plain integers.
std::string ImageQuery(double x_centre, double y_centre, double resolution, int32_t width,
                       int32_t height, int32_t coordinate_system) {
  char text[512];
  std::snprintf(text, sizeof text, "xc=%f&yc=%f&mpp=%f&iw=%d&ih=%d&projid=%d", x_centre, y_centre,
                resolution, static_cast<int>(width), static_cast<int>(height),
                static_cast<int>(coordinate_system));
  return text;
}

std::string PremiumDateLabel(std::string_view image_date) {
  // Only the leading year, month and day are scanned, so a time part after the day is ignored.
  // Fewer than three numbers, or any value out of range, gives the unknown label.
  int year = 0, month = 0, day = 0;
  const std::string date(image_date);
  if (date.empty() || std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 ||
      year < 1900 || year > 2100 || month < 1 || month > 12 || day < 1 || day > 31) {
    return "Captured Date Unknown";
  }
  // Only the fields needed by %d, %B and %Y are set; the month name follows the current C locale.
  std::tm calendar{};
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  char text[64];
  std::strftime(text, sizeof text, "%d %B %Y", &calendar);
  return text;
}

int16_t GetPremiumImagery(ModuleValues& values, const std::string& account,
                          const PremiumImageRequest& request, double extent[4]) {
  // Only a purchase (purchase 1) needs an account; a request that is not a purchase still goes to
  // the service with an empty account.
  if (account.empty() && request.purchase == 1) {
    ShowNoAccountMessage(values);
    return -1;
  }
  try {
    const Blob query = EncryptedPayload(
        values, ImageQuery(request.x_centre, request.y_centre, request.resolution, request.width,
                           request.height, request.coordinate_system));

    int32_t image_id = kNoImageId;
    CheckImageIsAvailableRequest availability{query, EncryptedPayload(values, account)};
    CheckImageIsAvailableResponse available;
    const AttemptOutcome checked =
        RunAttemptLoop(values.premium_endpoints, values.proxy, [&](CPremiumImageryService& proxy) {
          return proxy.CheckImageIsAvailable(availability, &available);
        });
    // Here a 401 or 407 only warns, and the image request is still sent, so the warning can appear
    // twice.
    if (AsksForAuthorization(checked.http_status))
      ShowProxyAuthorizationWarning(values);
    // Both status 200 and a readable answer are needed; any other outcome keeps kNoImageId.
    if (checked.http_status == kHttpOk && checked.succeeded)
      image_id = static_cast<int32_t>(available.ImageId);

    const AerolithServiceImageRequest image_request{
        query, request.stamp_date,
        EncryptedPayload(values, PurchaseCredential(account, request.purchase, image_id))};
    AerolithServiceImageResponse response;
    const AttemptOutcome delivered =
        RunAttemptLoop(values.premium_endpoints, values.proxy, [&](CPremiumImageryService& proxy) {
          return proxy.RequestImage(image_request, &response);
        });
    // Unlike the availability check, an authorization status here ends the request with 0 before
    // any result code is looked at.
    if (AsksForAuthorization(delivered.http_status)) {
      ShowProxyAuthorizationWarning(values);
      return 0;
    }

    int32_t code = response.ResponseResultCode;
    // For a purchase, -9997 becomes -9996, so the buyer sees the not-billed text and the caller
    // receives -9996.
    if (request.purchase == 1 && code == -9997)
      code = -9996;
    // A listed code is shown and then returned as the result. An unlisted code falls through to
    // the image checks, including the 0 left when no answer was read.
    for (const ResultCodeMessage& message : kResultCodeMessages) {
      if (message.code == code) {
        ShowPremiumMessage(values, message.text, message.icon);
        return static_cast<int16_t>(code);
      }
    }

    // Only a missing or empty image marks the extent with kNoExtent. An unsuccessful outcome on
    // its own returns 0 and leaves the caller's extent as it was.
    const bool no_image = !response.ActualImage || response.ActualImage->empty();
    if (!delivered.succeeded || no_image) {
      if (no_image)
        std::fill(extent, extent + 4, kNoExtent);
      return 0;
    }
    if (!WriteImageFile(request.path, *response.ActualImage)) {
      // The service has accepted the purchase by now: say why there is no file.
      ShowPremiumMessage(
          values,
          "The premium image was delivered but could not be written to " + request.path + ".",
          platform::kMbIconError);
      return 0;
    }
    // The extent is copied only after the file is written, as upper-left x and y, then lower-right
    // x and y.
    const AerolithImageExtents& ground = response.ImageExtents;
    extent[0] = ground.xul;
    extent[1] = ground.yul;
    extent[2] = ground.xlr;
    extent[3] = ground.ylr;
    // A missing date is read as empty text, which gives the unknown-date label.
    if (request.stamp_date)
      StampImageLabel(request.path, PremiumDateLabel(response.ImageDate.value_or("")));
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

std::optional<double> GetPremiumBestResolution(ModuleValues& values, double x_centre,
                                               double y_centre, double resolution,
                                               int32_t coordinate_system, int32_t width,
                                               int32_t height) {
  try {
    const AerolithServiceGetResolutionRequest question{
        EncryptedPayload(
            values, ImageQuery(x_centre, y_centre, resolution, width, height, coordinate_system)),
        kResolutionAuthentication};
    // The -1 remains when no call wrote a value. A negative answer from the service is treated the
    // same way, and both return no value.
    double best = -1.0;
    const AttemptOutcome outcome =
        RunAttemptLoop(values.premium_endpoints, values.proxy, [&](CPremiumImageryService& proxy) {
          return proxy.GetBestImageResolution(question, &best);
        });
    if (AsksForAuthorization(outcome.http_status)) {
      ShowProxyAuthorizationWarning(values);
      return std::nullopt;
    }
    if (!outcome.succeeded || best < 0)
      return std::nullopt;
    return best;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int32_t PreviewImageDetails(ModuleValues& values, const std::string& account, double x_centre,
                            double y_centre, double resolution, int32_t coordinate_system,
                            int32_t width, int32_t height) {
  const AerolithServiceGetPreviewImageDetailsRequest question{
      EncryptedPayload(
          values, ImageQuery(x_centre, y_centre, resolution, width, height, coordinate_system)),
      EncryptedPayload(values, account)};
  int32_t detail = 0;
  RunAttemptLoop(values.premium_endpoints, values.proxy, [&](CPremiumImageryService& proxy) {
    return proxy.GetPreviewImageDetails(question, &detail);
  });
  // The loop's outcome is not inspected, so a failed exchange returns the starting 0, and the
  // service's -1 is replaced by 4326.
  return detail == -1 ? 4326 : detail;
}

double CheckRemainingCredits(ModuleValues& values, const std::string& account) {
  // No account means -1 without any call to the service.
  if (account.empty())
    return -1.0;
  // An empty encryption result is still sent, as an empty element rather than a nil one.
  const std::optional<Blob> identifier = EncryptedPayload(values, account);
  double credits = 0;
  const AttemptOutcome outcome =
      RunAttemptLoop(values.premium_endpoints, values.proxy, [&](CPremiumImageryService& proxy) {
        return proxy.GetTransactionsRemaining(identifier, &credits);
      });
  // A negative status means no answer came from any endpoint.
  if (outcome.http_status < 0)
    return -9996.0;
  if (AsksForAuthorization(outcome.http_status)) {
    ShowProxyAuthorizationWarning(values);
    return 0.0;
  }
  // Any other status, or an answer that did not read, leaves the account status unknown.
  return outcome.http_status == kHttpOk && outcome.succeeded ? credits : -9999.0;
}

}  // namespace skyplate
