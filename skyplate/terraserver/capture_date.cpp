/*
 * Asks the map service for tile metadata at a point and returns the capture date from the answer.
 * TileMetaRequestBody builds the SOAP envelope with six-decimal coordinates and a theme picked
 * from the imagery type. LookupCaptureDate posts it to the built-in host, through the proxy when
 * one is set, reads at most the capture buffer's worth of the answer and cuts the date to the
 * caller's size. Every failure, whether thrown or returned, gives an empty text.
 */
#include "skyplate/terraserver/capture_date.h"

#include <exception>
#include <optional>
#include <string_view>

#include "common/c_text.h"
#include "platform/net/internet_error_dialog.h"
#include "platform/net/soap_client.h"
#include "skyplate/module_values.h"
#include "skyplate/skyplate_app.h"
#include "skyplate/terraserver/capture_answer.h"
#include "skyplate/terraserver/decimal_text.h"
#include "skyplate/terraserver/map_object_name.h"

namespace skyplate {
namespace {

constexpr int kServicePort = 80;
constexpr char kServicePath[] = "/TerraService2.asmx";
constexpr char kSoapEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kUrbanAreaTheme = '4';
constexpr int kStatusSoapFault = 500;
// The dialog of this lookup belongs to the desktop, not to a window of the host.
constexpr PLATFORM_HWND kDesktopWindow = 0;

// The service's namespace: fixed to the built-in host, whatever the settings say.
std::string ServiceNamespace() {
  return std::string("http://") + kBuiltInMapServiceHost + "/";
}

// Aerial photos are theme 1, topographic maps theme 2, and any other type gets the urban-area
// theme.
char ThemeOf(int32_t imagery_type) {
  if (imagery_type == kAerialPhoto)
    return '1';
  if (imagery_type == kTopographicMap)
    return '2';
  return kUrbanAreaTheme;
}

// The first bytes of the answer's body, up to `limit`; nothing when a read fails.
std::optional<std::string> ReadAnswerStart(platform::net::HttpRequest& request, size_t limit) {
  std::string answer(limit, '\0');
  size_t filled = 0;
  // Reading goes on until the limit is filled or a read returns zero bytes; a failed read discards
  // everything read so far.
  while (filled < limit) {
    const auto got = request.Read(answer.data() + filled, limit - filled);
    if (!got)
      return std::nullopt;
    if (*got == 0)
      break;
    filled += *got;
  }
  // The unfilled tail is dropped, so no zero bytes follow the answer.
  answer.resize(filled);
  return answer;
}

}  // namespace

std::string TileMetaRequestBody(double latitude, double longitude, int32_t imagery_type) {
  return std::string("<soapenv:Envelope xmlns:soapenv=\"") + kSoapEnvelopeNamespace +
         "\" xmlns:msr=\"" + ServiceNamespace() +
         "\">\n"
         "<soapenv:Header/>\n"
         "<soapenv:Body>\n"
         "<msr:GetTileMetaFromLonLatPt>\n"
         "  <msr:point>\n"
         "         <msr:Lon>" +
         SixDecimals(longitude) +
         "</msr:Lon>\n"
         "         <msr:Lat>" +
         SixDecimals(latitude) +
         "</msr:Lat>\n"
         "  </msr:point>\n"
         "  <msr:theme>" +
         ThemeOf(imagery_type) +
         "</msr:theme>\n"
         "  <msr:scale>Scale8m</msr:scale>\n"
         "</msr:GetTileMetaFromLonLatPt>\n"
         "</soapenv:Body>\n"
         "</soapenv:Envelope>";
}

std::string LookupCaptureDate(const ProxySettings& proxy, double latitude, double longitude,
                              int32_t imagery_type, size_t buffer_size) {
  try {
    platform::net::SoapPost post;
    post.host = kBuiltInMapServiceHost;
    post.port = kServicePort;
    post.path = kServicePath;
    post.user_agent = kSkyplateAppName;
    // The post gets only the proxy's host and port; an empty host leaves post.proxy unset.
    if (!proxy.host.empty())
      post.proxy = proxy.host + ":" + std::to_string(proxy.port);
    post.header_lines = "SoapAction: \"" + ServiceNamespace() +
                        "GetTileMetaFromLonLatPt\"\n"
                        "Content-Type: text/xml; charset=utf-8\r\n";
    post.body = TileMetaRequestBody(latitude, longitude, imagery_type);

    auto request = platform::net::SendSoapPost(post);
    if (!request)
      return {};
    const int status = request->status_code();
    // A status that asks for a login shows the platform's error dialog on the desktop. The lookup
    // then goes on with the same answer whatever the dialog did.
    if (platform::net::AsksForLogin(status)) {
      platform::net::InternetErrorDlg(
          kDesktopWindow, *request, platform::net::kErrorIncorrectPassword,
          platform::net::kFlagsGenerateData | platform::net::kFlagsChangeOptions);
    }
    // A SOAP fault status gives no date; any other status goes on to be read.
    if (status == kStatusSoapFault)
      return {};
    // One byte less than the capture buffer size is read, which leaves room for a terminator.
    const auto answer = ReadAnswerStart(*request, kCaptureAnswerBufferSize - 1);
    if (!answer)
      return {};
    // The date found is cut to the caller's buffer size with FitToBuffer.
    return std::string(common::FitToBuffer(CaptureDateInAnswer(*answer), buffer_size));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace skyplate
