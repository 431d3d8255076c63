/*
 * Fetches one map image from the map service into a file. GetTerraServiceMap copies the proxy
 * settings and calls FetchMapImage. That function opens a session, picks a host by the
 * failed-request counter, connects, builds and sends the GET, answers a login request, and streams
 * a JPEG answer into the file. The capture date is stamped afterwards when a point is given. The
 * counter rises on every connection attempt and is reset only after a written image, so each
 * failure moves the host rotation on. Handles close as FetchMapImage's locals go out of scope.
 */
#include "skyplate/terraserver/map_request.h"

#include <optional>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "platform/base/files.h"
#include "platform/net/ascii_text.h"
#include "platform/net/http_session.h"
#include "platform/net/internet_error_dialog.h"
#include "skyplate/terraserver/capture_date.h"
#include "skyplate/terraserver/capture_label.h"
#include "skyplate/terraserver/host_rotation.h"
#include "skyplate/terraserver/image_label.h"

namespace skyplate {
namespace {

using platform::net::HttpRequest;
using platform::net::Option;

// The body goes to the file through a buffer of this size, one byte of it spare.
constexpr size_t kBodyBufferSize = 102400;
// Capture dates read here are cut to at most 255 characters.
constexpr size_t kCaptureDateBufferSize = 256;

bool IsJpegContentType(const std::optional<std::string>& content_type) {
  // A missing content type compares as empty text, so it never counts as JPEG.
  const std::string_view type = content_type ? std::string_view(*content_type) : "";
  return platform::net::EqualsIgnoringCase(type, "image/jpeg") ||
         platform::net::EqualsIgnoringCase(type, "image/jpg");
}

void SetRequestOptions(platform::net::RequestOptions& options, const ProxySettings& proxy) {
  if (!proxy.user_name.empty())
    options.Set(Option::kProxyUserName, proxy.user_name);
  if (!proxy.password.empty())
    options.Set(Option::kProxyPassword, proxy.password);
  for (const Option timeout :
       {Option::kConnectTimeout, Option::kSendTimeout, Option::kReceiveTimeout,
        Option::kDataSendTimeout, Option::kDataReceiveTimeout}) {
    options.Set(timeout, kMapRequestTimeoutMs);
  }
}

// Shows the login dialog when the answer asks for credentials; the dialog's answer, or 1 when
// none was asked for. The request is not sent again either way.
int AnswerLoginRequest(HttpRequest& request, const ModuleValues& values) {
  // When the status asks for no login, the dialog is skipped and the answer counts as 1. So only a
  // dialog answer of 0 can give kLoginAnsweredNothing.
  if (!platform::net::AsksForLogin(request.status_code()))
    return 1;
  return platform::net::InternetErrorDlg(
      DialogOwner(values), request, platform::net::kErrorIncorrectPassword,
      platform::net::kFlagsGenerateData | platform::net::kFlagsChangeOptions);
}

// Streams the body into the file, which is created or emptied first; false on a read or write
// failure, which leaves what was written so far.
bool WriteBodyToFile(HttpRequest& request, std::string_view path) {
  const platform::UniqueFd file = platform::CreateFileForWriting(path);
  if (!file.valid())
    return false;
  std::vector<char> block(kBodyBufferSize);
  while (true) {
    // One byte of the buffer stays unused, so each read brings at most 102399 bytes. A read of 0
    // bytes marks the end of the body.
    const auto got = request.Read(block.data(), block.size() - 1);
    if (!got)
      return false;
    if (*got == 0)
      return true;
    if (!platform::WriteAll(file.get(), block.data(), *got))
      return false;
  }
}

bool HasCapturePoint(const MapImageRequest& request) {
  return request.capture_latitude != kNoCapturePoint &&
         request.capture_longitude != kNoCapturePoint;
}

void StampCaptureDate(const ProxySettings& proxy, const MapImageRequest& request) {
  const std::string date =
      LookupCaptureDate(proxy, request.capture_latitude, request.capture_longitude,
                        request.imagery_type, kCaptureDateBufferSize);
  if (const auto label = CaptureDateLabel(date, request.imagery_type))
    StampImageLabel(request.output_path, *label);
}

// Everything up to the written file; every handle is closed when it returns.
MapRequestResult FetchMapImage(CSkyplateApp& app, const ProxySettings& proxy,
                               const MapImageRequest& request) {
  ModuleValues& values = app.values();
  auto session = platform::net::InternetSession::Open(app.AppName(), proxy.address);
  if (!session)
    return kInterrupted;

  const std::string host = ChooseMapServiceHost(values);
  auto connection = session->Connect(host, values.map_service_port);
  // It is counted before the connection result is checked, so a host that cannot be reached also
  // moves the rotation on.
  ++values.failed_request_counter;
  if (!connection)
    return kNoConnection;

  const std::string layers = MapLayerList(
      request.imagery_type, common::MachineSetting(app, "System", "TerraServerLayers"));
  const std::string object_name = MapObjectName(values.map_request_prefix, layers, request.epsg,
                                                request.extent, request.width, request.height);
  auto http = connection->OpenRequest({"GET", object_name, "", {}});
  if (!http)
    return kRequestNotOpened;
  SetRequestOptions(connection->options(), proxy);
  if (!http->Send())
    return kInterrupted;

  const int login_answer = AnswerLoginRequest(*http, values);
  // The content type decides, not the status code. A non-JPEG answer writes no file, and it is
  // reported as kLoginAnsweredNothing only when the login dialog answered 0.
  if (!IsJpegContentType(http->ContentType()))
    return login_answer == 0 ? kLoginAnsweredNothing : kNotAnImage;
  if (!WriteBodyToFile(*http, request.output_path))
    return kInterrupted;
  return kMapWritten;
}

}  // namespace

MapRequestResult GetTerraServiceMap(CSkyplateApp& app, const MapImageRequest& request) {
  // One copy of the proxy settings serves both the image fetch and the capture-date lookup.
  const ProxySettings proxy = app.values().proxy;
  if (const MapRequestResult fetched = FetchMapImage(app, proxy, request); fetched != kMapWritten)
    return fetched;
  // The stamp runs only after the whole body is written. A failed lookup or stamp does not change
  // the result.
  if (HasCapturePoint(request))
    StampCaptureDate(proxy, request);
  // The counter is reset only on success. While it is 0, ChooseMapServiceHost keeps the host that
  // just answered.
  app.values().failed_request_counter = 0;
  return kMapWritten;
}

}  // namespace skyplate
