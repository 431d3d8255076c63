/*
 * Serves the premium SOAP operations over HTTP. Each POST is logged, then checked against the
 * current fault switches in a fixed order, parsed, matched with its SOAPAction and dispatched by
 * operation name. RequestImage bills the account in the store and paints a JPEG. State is shared
 * by the handler threads, the listener thread and the public methods. Its mutex guards the
 * stopping flag and the faults, while the store and the log are used directly. Start must succeed
 * before requests reach a store, and Stop wakes delayed handlers before joining the listener.
 */
#include "outside/services/premium_service.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "outside/services/http_record.h"
#include "outside/services/jpeg_stream.h"
#include "outside/services/map_layers.h"
#include "outside/services/premium_query.h"
#include "outside/services/premium_soap.h"
#include "outside/services/premium_store.h"
#include "outside/services/service_program.h"
#include "platform/net/ascii_text.h"
#include "platform/net/base64.h"
#include "platform/net/xml_text.h"

namespace services {
namespace {

constexpr char kSoapContentType[] = "text/xml; charset=utf-8";
constexpr int kJpegQuality = 85;
constexpr size_t kMaxPremiumRequestBytes = 1024 * 1024;
// The token GetBestImageResolution must carry.
constexpr char kResolutionToken[] = "lemur";
// Result codes of RequestImage.
constexpr int kResultDelivered = 0;
constexpr int kResultNotAuthorized = -1;
constexpr int kResultNotEnoughCredits = -2;
constexpr int kResultInvalidRequest = -3;
constexpr int kResultNotBilled = -9996;
// Metres per degree at the equator, to paint geographic requests at a sensible scale.
constexpr double kMetresPerDegree = 111'320.0;
constexpr int kGeographic = 4326;

// %.17g prints enough digits that the text reads back as the same double.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Element(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}

// The image of a query: the aerial layer around the centre, striped when it is only a preview.
std::optional<std::string> PaintImage(const ImageQuery& query, bool watermark) {
  // Geographic queries are in degrees, so they are scaled to metres before painting. For example
  // mpp 0.0001 in 4326 paints about 11.13 metres per pixel.
  const double scale = query.projid == kGeographic ? kMetresPerDegree : 1.0;
  const ImageExtents extents = ExtentsOf(query);
  const MapWindow window{extents.xul * scale,
                         extents.ylr * scale,
                         extents.xlr * scale,
                         extents.yul * scale,
                         query.iw,
                         query.ih};
  std::string jpeg;
  const bool encoded = EncodeJpeg(
      query.iw, query.ih, kJpegQuality,
      [&](int row, std::span<uint8_t> rgb) {
        PaintRow(MapLayer::kAerial, window, row, rgb);
        if (!watermark)
          return;
        // Pixels where (column + row) % 64 < 6 turn white, which gives diagonal stripes 6 pixels
        // wide every 64 pixels. For example, row 10 whitens columns 54 to 59 and 118 to 123.
        for (int column = 0; column < query.iw; ++column) {
          if ((column + row) % 64 < 6) {
            for (int channel = 0; channel < 3; ++channel)
              rgb[static_cast<size_t>(column) * 3 + static_cast<size_t>(channel)] = 255;
          }
        }
      },
      [&](const uint8_t* data, size_t size) {
        jpeg.append(reinterpret_cast<const char*>(data), size);
        return true;
      });
  if (!encoded)
    return std::nullopt;
  return jpeg;
}

}  // namespace

struct PremiumService::State {
  explicit State(std::string directory) : data_directory(std::move(directory)) {}

  // Waits, unless the service stops first; false when it did.
  bool Pause(int milliseconds) {
    std::unique_lock lock(mutex);
    return !stopping_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                      [this] { return stopping; });
  }
  // The faults are copied under the lock, so one request uses a single consistent set even if
  // SetFaults runs meanwhile.
  PremiumFaults CurrentFaults() {
    std::lock_guard lock(mutex);
    return faults;
  }

  bool Listen(const std::string& address, int wanted_port);
  void StopListening();
  void Handle(const httplib::Request& request, httplib::Response& response);
  void Send(httplib::Response& response, int status, std::string body,
            const PremiumFaults& current);
  std::optional<std::string> Answer(const PremiumRequest& request, const PremiumFaults& current);
  std::string RequestImage(const PremiumRequest& request, const PremiumFaults& current);

  const std::string data_directory;
  std::unique_ptr<PremiumStore> store;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  std::atomic<bool> listener_ended{false};
  std::string address;
  int port = 0;
  RequestLog log;
  std::mutex mutex;
  std::condition_variable stopping_changed;
  bool stopping = false;
  PremiumFaults faults;
};

bool PremiumService::State::Listen(const std::string& listen_address, int wanted_port) {
  // The server is created anew each time, so Listen can run again after StopListening when
  // refusing connections is cleared.
  server = std::make_unique<httplib::Server>();
  server->set_payload_max_length(kMaxPremiumRequestBytes);
  // The keep-alive time-out is 1 second and the read time-out 5 seconds.
  server->set_keep_alive_timeout(1);
  server->set_read_timeout(5);
  server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  });
  // A result of 0 or less means binding failed. Otherwise it is the bound port, which is the port
  // actually chosen when 0 was asked for.
  const int bound = BindServer(*server, listen_address, wanted_port);
  if (bound <= 0)
    return false;
  address = listen_address;
  port = bound;
  listener_ended = false;
  // listener_ended lets the wait below give up if listening ends at once instead of running.
  listener = std::thread([this] {
    server->listen_after_bind();
    listener_ended = true;
  });
  // A server that is not running yet ignores stop().
  while (!server->is_running() && !listener_ended)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void PremiumService::State::StopListening() {
  if (server)
    server->stop();
  if (listener.joinable())
    listener.join();
}

void PremiumService::State::Send(httplib::Response& response, int status, std::string body,
                                 const PremiumFaults& current) {
  response.status = status;
  if (current.close_connections)
    response.set_header("Connection", "close");
  if (!current.chunked) {
    // Without chunking the body is sent whole, with Content-Length.
    response.set_content(std::move(body), kSoapContentType);
    return;
  }
  // The provider runs after Send returns, so the body is moved into a shared string that the
  // lambda keeps alive.
  auto shared = std::make_shared<std::string>(std::move(body));
  response.set_chunked_content_provider(
      kSoapContentType, [shared](size_t offset, httplib::DataSink& sink) {
        // Small chunks, so that a reader meets many chunk boundaries.
        constexpr size_t kChunk = 1000;
        // offset is the number of bytes already sent. A 2500-byte body goes out as 1000, 1000 and
        // 500 bytes, and done is called at offset 2000 because 3000 >= 2500. An empty body calls
        // done at once.
        if (offset < shared->size())
          sink.write(shared->data() + offset, std::min(kChunk, shared->size() - offset));
        if (offset + kChunk >= shared->size())
          sink.done();
        return true;
      });
}

void PremiumService::State::Handle(const httplib::Request& request, httplib::Response& response) {
  // Every request is recorded first, including ones a fault turns away.
  log.Add(RecordRequest(request));
  const PremiumFaults current = CurrentFaults();
  // If the service stops during the delay, the handler returns without writing any answer.
  if (current.answer_delay_ms > 0 && !Pause(current.answer_delay_ms))
    return;
  // Proxy login is checked before server login, so when both switches are on the client sees 407.
  if (current.require_proxy_login) {
    response.set_header("Proxy-Authenticate", "Basic realm=\"premium proxy\"");
    return Send(response, 407, "<html><body>Proxy authentication required</body></html>", current);
  }
  if (current.require_server_login) {
    response.set_header("WWW-Authenticate", "Basic realm=\"premium\"");
    return Send(response, 401, "<html><body>Authentication required</body></html>", current);
  }
  // The path is checked once the scheme and host are removed, so absolute-form request lines reach
  // the same .asmx check.
  if (current.not_found ||
      !platform::net::EndsWithIgnoringCase(WithoutSchemeAndHost(request.path), ".asmx"))
    return Send(response, 404, "<html><body>Not found</body></html>", current);
  if (current.soap_fault)
    return Send(response, 500, PremiumFault("soap:Server", "The service is switched to fail."),
                current);
  const auto parsed = ParsePremiumRequest(request.body);
  if (!parsed)
    return Send(response, 500, PremiumFault("soap:Client", "The request is no SOAP request."),
                current);
  // The SOAPAction names the operation the body holds.
  const std::string action = request.get_header_value("SOAPAction");
  // The header must be the quoted namespace, a slash and the element name, such as
  // "NS/RequestImage" in quotes.
  if (action != "\"" + std::string(kPremiumNamespace) + "/" + parsed->operation + "\"")
    return Send(response, 500,
                PremiumFault("soap:Client", "The SOAPAction does not name the operation."),
                current);
  auto answer = Answer(*parsed, current);
  if (!answer)
    return Send(response, 500,
                PremiumFault("soap:Client", "Unknown operation " + parsed->operation + "."),
                current);
  // Cutting the answer in half leaves the envelope unclosed, and it is still sent with status 200.
  if (current.malformed_xml)
    answer->resize(answer->size() / 2);
  Send(response, 200, std::move(*answer), current);
}

std::optional<std::string> PremiumService::State::Answer(const PremiumRequest& request,
                                                         const PremiumFaults& current) {
  const std::string& operation = request.operation;
  // An account that is unknown or cannot be opened reports -1.
  if (operation == "GetTransactionsRemaining") {
    const auto account = OpenSealedField(request.Field("RequestInfo"));
    const auto credits = account ? store->Credits(*account) : std::nullopt;
    return PremiumAnswer(operation, Number(credits.value_or(-1.0)));
  }
  // The pinned resolution is used only when both the query and the token pass; otherwise the
  // answer is -1.
  if (operation == "GetBestImageResolution") {
    const auto query = ParseImageQuery(OpenSealedField(request.Field("ResolutionRequest")));
    const bool allowed = request.Field("AuthenticationID") == kResolutionToken;
    const double best =
        !query || !allowed ? -1.0 : current.best_resolution.value_or(kBestPremiumResolution);
    return PremiumAnswer(operation, Number(best));
  }
  if (operation == "GetPreviewImageDetails") {
    const auto query =
        ParseImageQuery(OpenSealedField(request.Field("PreviewImageDetailsRequest")));
    const auto account = OpenSealedField(request.Field("AuthenticationID"));
    // -2 means the query was unreadable and -1 means the account has no entry in the store.
    // Credits are only tested for presence, so an account with 0 credits still gets the coordinate
    // system. A pinned value replaces all of these.
    int details = -2;
    if (query)
      details = account && store->Credits(*account) ? PreviewCoordinateSystem(*query) : -1;
    return PremiumAnswer(operation, std::to_string(current.preview_details.value_or(details)));
  }
  // An unreadable query gives id 0 and false.
  if (operation == "CheckImageIsAvailable") {
    const auto query = ParseImageQuery(OpenSealedField(request.Field("ImageRequest")));
    return PremiumAnswer(operation,
                         Element("ImageId", std::to_string(query ? ImageIdOf(*query) : 0)) +
                             Element("ImageAvailable", query ? "true" : "false"));
  }
  if (operation == "RequestImage")
    return RequestImage(request, current);
  return std::nullopt;
}

std::string PremiumService::State::RequestImage(const PremiumRequest& request,
                                                const PremiumFaults& current) {
  const auto query = ParseImageQuery(OpenSealedField(request.Field("ImageRequest")));
  const auto credential =
      ParseCredential(OpenSealedField(request.Field("AuthenticationCredentials")));
  const auto wants_date = request.Field("MetaDataRequestFlag");
  int code = kResultDelivered;
  double credits = 0;
  // The pixel product is computed in long. A 4000 x 1000 image (4,000,000 pixels) is accepted, and
  // 4000 x 1001 is invalid.
  if (!query || !credential || query->iw > kMaxPremiumImageSide ||
      query->ih > kMaxPremiumImageSide ||
      static_cast<long>(query->iw) * query->ih > kMaxPremiumImagePixels) {
    code = kResultInvalidRequest;
  } else if (credential->purchase) {
    switch (store->Purchase(credential->account, credential->text,
                            query->iw * static_cast<double>(query->ih) / kPixelsPerCredit)) {
      case PurchaseOutcome::kDebited:
      case PurchaseOutcome::kAlreadyPaid:
        break;
      case PurchaseOutcome::kUnknownAccount:
        code = kResultNotAuthorized;
        break;
      case PurchaseOutcome::kNotEnoughCredits:
        code = kResultNotEnoughCredits;
        break;
      case PurchaseOutcome::kFailed:
        code = kResultNotBilled;
        break;
    }
  }
  // The balance is read after any debit and reported rounded down, so 2.9 credits are reported as
  // 2.
  if (credential)
    credits = store->Credits(credential->account).value_or(0.0);
  // A pinned code replaces the computed one even when billing failed, and a code of 0 or more
  // still brings the image.
  code = current.result_code.value_or(code);

  std::string fields = Element("NumberRemainingTransactions",
                               std::to_string(static_cast<int>(std::floor(credits)))) +
                       Element("ResponseResultCode", std::to_string(code));
  std::optional<std::string> image;
  // Previews, meaning credentials that are not purchases or are unreadable, get the striped image.
  if (code >= 0 && query && !current.no_image)
    image = PaintImage(*query, !(credential && credential->purchase));
  fields += image ? Element("ActualImage", platform::net::Base64Encode(
                                               *image, platform::net::Base64Lines::kBrokenAt76))
                  : "<ActualImage xsi:nil=\"true\"/>";
  // Without a query, the extents are all zero.
  const ImageExtents extents = query ? ExtentsOf(*query) : ImageExtents{};
  fields += Element("ImageExtents",
                    Element("xul", Number(extents.xul)) + Element("yul", Number(extents.yul)) +
                        Element("xlr", Number(extents.xlr)) + Element("ylr", Number(extents.ylr)));
  // A date is sent only when MetaDataRequestFlag is the text "true". A pinned empty date makes the
  // element nil.
  const std::string date = query && wants_date == "true"
                               ? current.image_date.value_or(CaptureDateOf(*query))
                               : std::string();
  fields += date.empty() ? "<ImageDate xsi:nil=\"true\"/>"
                         : Element("ImageDate", platform::net::EscapeXmlText(date));
  fields += Element("ImageResoluton", Number(query ? query->mpp : 0.0));
  return PremiumAnswer("RequestImage", fields);
}

// The store is not opened here; that waits for Start.
PremiumService::PremiumService(std::string data_directory)
    : state_(std::make_unique<State>(std::move(data_directory))) {}

PremiumService::~PremiumService() {
  Stop();
}

bool PremiumService::Start(const std::string& address, int port) {
  state_->store = PremiumStore::Open(state_->data_directory);
  if (!state_->store)
    return false;
  return state_->Listen(address, port);
}

int PremiumService::port() const {
  return state_->port;
}

// stopping is set under the lock and waiters are notified before the listener is joined, so
// handlers paused in Pause return instead of holding up the join.
void PremiumService::Stop() {
  State& state = *state_;
  {
    std::lock_guard lock(state.mutex);
    state.stopping = true;
  }
  state.stopping_changed.notify_all();
  state.StopListening();
}

// Fails until Start has opened the store.
bool PremiumService::SetCredits(const std::string& account, double credits) {
  return state_->store && state_->store->SetCredits(account, credits);
}

double PremiumService::Credits(const std::string& account) const {
  if (!state_->store)
    return -1.0;
  return state_->store->Credits(account).value_or(-1.0);
}

// The old refusing state is read under the same lock that replaces the faults. The socket is then
// closed or reopened outside the lock, only when the switch actually changes. Listening again uses
// the port bound before, so clients can reconnect to the same address.
void PremiumService::SetFaults(const PremiumFaults& faults) {
  State& state = *state_;
  bool was_refusing = false;
  {
    std::lock_guard lock(state.mutex);
    was_refusing = state.faults.refuse_connections;
    state.faults = faults;
  }
  if (faults.refuse_connections && !was_refusing)
    state.StopListening();
  else if (!faults.refuse_connections && was_refusing)
    state.Listen(state.address, state.port);
}

const RequestLog& PremiumService::requests() const {
  return state_->log;
}

}  // namespace services
