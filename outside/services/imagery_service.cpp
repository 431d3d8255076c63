/*
 * Runs a cpp-httplib server on a listener thread and sends every GET and POST through
 * State::Handle. Handle logs the request, applies the current ServiceFaults and checks logins,
 * then answers with SOAP, a GetMap image, capabilities, an exception report or 404. State is
 * shared by the handler threads and the owning thread; the faults and the stopping flag sit under
 * one mutex. Start binds before it starts the listener and waits until the server runs. Stop wakes
 * any fault pause, stops the server and joins the listener.
 */
#include "outside/services/imagery_service.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "outside/services/http_record.h"
#include "outside/services/jpeg_stream.h"
#include "outside/services/service_program.h"
#include "outside/services/tile_meta.h"
#include "outside/services/wms_capabilities.h"
#include "outside/services/wms_request.h"
#include "platform/net/ascii_text.h"
#include "platform/net/base64.h"

namespace services {
namespace {

using platform::net::EndsWithIgnoringCase;
using platform::net::EqualsIgnoringCase;

// cpp-httplib gives a handler no hold on its socket, so the one serving this request is found
// among the process's descriptors by its two ends, and shut down.
void DropConnection(const httplib::Request& request, int service_port) {
  // /proc/self/fd lists the process's open descriptors by number. When it cannot be opened, the
  // connection is left alone.
  DIR* directory = opendir("/proc/self/fd");
  if (directory == nullptr)
    return;
  while (const dirent* entry = readdir(directory)) {
    // The "." and ".." entries give atoi 0 and are skipped by the fd <= 2 test, which also passes
    // over standard input, output and error.
    const int fd = std::atoi(entry->d_name);
    sockaddr_storage local{}, remote{};
    socklen_t local_size = sizeof local, remote_size = sizeof remote;
    // Only IPv4 sockets with both ends known are considered; listening sockets have no peer, so
    // getpeername fails for them.
    if (fd <= 2 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remote_size) != 0 ||
        local.ss_family != AF_INET || remote.ss_family != AF_INET)
      continue;
    const auto& local_in = reinterpret_cast<const sockaddr_in&>(local);
    const auto& remote_in = reinterpret_cast<const sockaddr_in&>(remote);
    // The local port selects the service's sockets and the client's port selects this request's
    // socket. shutdown, unlike close, leaves the descriptor itself to cpp-httplib.
    if (ntohs(local_in.sin_port) == service_port &&
        ntohs(remote_in.sin_port) == request.remote_port)
      shutdown(fd, SHUT_RDWR);
  }
  closedir(directory);
}

QueryParameters ParametersOf(const httplib::Request& request) {
  return QueryParameters(request.params.begin(), request.params.end());
}

}  // namespace

struct ImageryService::State {
  explicit State(int quality) : jpeg_quality(quality) {}

  // Waits, unless the service stops first; false when it did.
  bool Pause(int milliseconds) {
    std::unique_lock lock(mutex);
    // wait_for with a predicate returns true once stopping is set, so the negation is false
    // exactly when Stop cut the wait short; spurious wakeups are rechecked against the flag.
    return !stopping_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                      [this] { return stopping; });
  }

  // Returns a copy, so each request works with one consistent set of faults even if SetFaults runs
  // meanwhile.
  ServiceFaults CurrentFaults() {
    std::lock_guard lock(mutex);
    return faults;
  }

  void Handle(const httplib::Request& request, httplib::Response& response);
  bool RefusedLogin(const httplib::Request& request, httplib::Response& response,
                    const ServiceFaults& current);
  void AnswerGetMap(const httplib::Request& request, httplib::Response& response,
                    const ServiceFaults& current);

  const int jpeg_quality;
  httplib::Server server;
  std::thread listener;
  // Set when listen_after_bind returns, so Start's wait also ends if the server never comes up.
  std::atomic<bool> listener_ended{false};
  int port = 0;
  RequestLog log;
  std::mutex mutex;
  std::condition_variable stopping_changed;
  // Guarded by mutex, set by Stop and never cleared, so any Pause after Stop returns false at
  // once.
  bool stopping = false;
  ServiceFaults faults;
};

void ImageryService::State::Handle(const httplib::Request& request, httplib::Response& response) {
  // Logged before any fault applies, so delayed, dropped and refused requests are still recorded.
  log.Add(RecordRequest(request));
  const ServiceFaults current = CurrentFaults();
  // When Pause returns false, Stop interrupted the delay and the handler leaves the response
  // unfilled.
  if (current.answer_delay_ms > 0 && !Pause(current.answer_delay_ms))
    return;
  if (current.drop_connections) {
    DropConnection(request, port);
    return;
  }
  // The login check comes after the delay and drop faults, so those faults also reach
  // unauthenticated requests.
  if (RefusedLogin(request, response, current))
    return;
  const std::string path = WithoutSchemeAndHost(request.path);
  const QueryParameters parameters = ParametersOf(request);
  if (request.method == "POST" && EndsWithIgnoringCase(path, "/TerraService2.asmx")) {
    const SoapReply reply = AnswerTileMeta(request.get_header_value("SOAPAction"), request.body);
    response.status = reply.status;
    response.set_content(reply.body, std::string(kSoapContentType));
  } else if (request.method == "GET" && AsksForGetMap(parameters)) {
    AnswerGetMap(request, response, current);
  } else if (request.method == "GET" && AsksForCapabilities(parameters)) {
    const std::string host = request.get_header_value("Host");
    const CapabilitiesAnswer answer =
        Capabilities(parameters, "http://" + (host.empty() ? "127.0.0.1" : host) + path + "?");
    response.set_content(answer.body, answer.content_type);
  } else if (request.method == "GET" && EqualsIgnoringCase(path, "/ogcmap.ashx")) {
    response.set_content(ServiceExceptionReport({"OperationNotSupported",
                                                 "Only GetCapabilities and GetMap are supported."}),
                         std::string(kExceptionContentType));
  } else {
    response.status = 404;
    response.set_content("not found\n", "text/plain");
  }
}

bool ImageryService::State::RefusedLogin(const httplib::Request& request,
                                         httplib::Response& response,
                                         const ServiceFaults& current) {
  // Both checks compare the header with the same Basic value built from login_user and
  // login_password. The proxy check runs first, so a request lacking both credentials gets 407.
  const std::string expected =
      "Basic " + platform::net::Base64Encode(current.login_user + ":" + current.login_password,
                                             platform::net::Base64Lines::kOneLine);
  if (current.require_proxy_login && request.get_header_value("Proxy-Authorization") != expected) {
    response.status = 407;
    if (!current.omit_login_challenge)
      response.set_header("Proxy-Authenticate", "Basic realm=\"imagery proxy\"");
    response.set_content("<html><body>Proxy authentication required</body></html>", "text/html");
    return true;
  }
  if (current.require_server_login && request.get_header_value("Authorization") != expected) {
    response.status = 401;
    if (!current.omit_login_challenge)
      response.set_header("WWW-Authenticate", "Basic realm=\"imagery\"");
    response.set_content("<html><body>Authentication required</body></html>", "text/html");
    return true;
  }
  return false;
}

void ImageryService::State::AnswerGetMap(const httplib::Request& request,
                                         httplib::Response& response,
                                         const ServiceFaults& current) {
  const auto read = ReadGetMap(ParametersOf(request));
  if (const auto* exception = std::get_if<WmsException>(&read)) {
    response.set_content(ServiceExceptionReport(*exception), std::string(kExceptionContentType));
    return;
  }
  const GetMapRequest map = std::get<GetMapRequest>(read);
  const std::string content_type =
      current.image_content_type.empty() ? "image/jpeg" : current.image_content_type;
  // Captures map by value because the provider that uses this lambda runs after AnswerGetMap has
  // returned.
  const auto paint = [map](int row, std::span<uint8_t> rgb) {
    PaintRow(map.layer, map.window, row, rgb);
  };

  if (current.truncate_bodies) {
    // Only this fault holds an image whole: it must know the length it then fails to send.
    auto image = std::make_shared<std::string>();
    EncodeJpeg(map.window.width, map.window.height, jpeg_quality, paint,
               [&image](const uint8_t* data, size_t size) {
                 image->append(reinterpret_cast<const char*>(data), size);
                 return true;
               });
    // The announced length is the whole image, but the provider writes half of it at offset 0 and
    // returns false. A 10000-byte image therefore sends 5000 bytes.
    response.set_content_provider(image->size(), content_type,
                                  [image](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset == 0)
                                      sink.write(image->data(), image->size() / 2);
                                    return false;
                                  });
    return;
  }

  const int stall_ms = current.body_stall_ms;
  // The provider captures this; the destructor calls Stop, which joins the listener before State
  // is freed.
  auto provider = [this, map, paint, stall_ms](size_t, httplib::DataSink& sink) {
    // The stall row is a third of the way down, e.g. row 85 of 256 rows; -1 matches no row, so
    // there is no stall.
    const int stall_row = stall_ms > 0 ? map.window.height / 3 : -1;
    const auto paint_and_stall = [&](int row, std::span<uint8_t> rgb) {
      // An interrupted Pause does not stop the image; painting simply resumes early.
      if (row == stall_row)
        Pause(stall_ms);
      paint(row, rgb);
    };
    // The whole image is encoded in the provider's call, block by block into the sink. A failed
    // write stops the encoder, and done() is sent only when the image is complete.
    const bool whole = EncodeJpeg(map.window.width, map.window.height, jpeg_quality,
                                  paint_and_stall, [&sink](const uint8_t* data, size_t size) {
                                    return sink.write(reinterpret_cast<const char*>(data), size);
                                  });
    if (whole)
      sink.done();
    return whole;
  };
  // HTTP/1.0 readers know no chunks: their body ends when the connection closes.
  if (request.version == "HTTP/1.0")
    response.set_content_provider(content_type, std::move(provider));
  else
    response.set_chunked_content_provider(content_type, std::move(provider));
}

ImageryService::ImageryService(int jpeg_quality) : state_(std::make_unique<State>(jpeg_quality)) {
  httplib::Server& server = state_->server;
  // The short keep-alive and read timeouts bound how long an idle connection holds a worker
  // thread.
  server.set_payload_max_length(kMaxRequestBodyBytes);
  server.set_keep_alive_timeout(1);
  server.set_read_timeout(5);
  const auto handle = [state = state_.get()](const httplib::Request& request,
                                             httplib::Response& response) {
    state->Handle(request, response);
  };
  // Every path of both verbs goes to Handle, which does its own dispatch. The raw State pointer is
  // valid because State owns the server.
  server.Get(".*", handle);
  server.Post(".*", handle);
}

ImageryService::~ImageryService() {
  Stop();
}

bool ImageryService::Start(const std::string& address, int port) {
  State& state = *state_;
  // BindServer yields the bound port, or 0 or less on failure, in which case no listener thread is
  // created.
  const int bound = BindServer(state.server, address, port);
  if (bound <= 0)
    return false;
  state.port = bound;
  state.listener = std::thread([&state] {
    state.server.listen_after_bind();
    state.listener_ended = true;
  });
  // A server that is not running yet ignores stop(): Stop right after Start would then wait
  // for a listener that never ends.
  while (!state.server.is_running() && !state.listener_ended)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

int ImageryService::port() const {
  return state_->port;
}

void ImageryService::Stop() {
  State& state = *state_;
  {
    std::lock_guard lock(state.mutex);
    state.stopping = true;
  }
  // Paused handlers are woken before server.stop, so they do not hold the shutdown for their full
  // delay.
  state.stopping_changed.notify_all();
  state.server.stop();
  // The joinable check lets the destructor call Stop again, or Stop run without Start, without a
  // second join.
  if (state.listener.joinable())
    state.listener.join();
}

void ImageryService::SetFaults(const ServiceFaults& faults) {
  std::lock_guard lock(state_->mutex);
  state_->faults = faults;
}

ServiceFaults ImageryService::faults() const {
  std::lock_guard lock(state_->mutex);
  return state_->faults;
}

const RequestLog& ImageryService::requests() const {
  return state_->log;
}

}  // namespace services
